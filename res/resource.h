// Numbers of the main dialog and of the controls that the program addresses.
#ifndef GRAFEXP_RESOURCE_H
#define GRAFEXP_RESOURCE_H

#define IDD_MAIN 101

#define IDC_A_1 1000
#define IDC_SHOW_1 1001
#define IDC_SHOW_2 1002
#define IDC_A_2 1003
#define IDC_SHOW_3 1004
#define IDC_A_3 1005
#define IDC_SHOW_4 1006
#define IDC_A_4 1007
#define IDC_SHOW_5 1008
#define IDC_SHOW_6 1009
#define IDC_B_1 1011
#define IDC_B_2 1013
#define IDC_A_5 1014
#define IDC_A_6 1015
#define IDC_B_3 1017
#define IDC_B_4 1019
#define IDC_B_5 1020
#define IDC_B_6 1021

#endif
