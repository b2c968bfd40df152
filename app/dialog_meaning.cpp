// The meaning of the main dialog: its rows are the slots' own controls and colours, read from the
// slot tables themselves. Windows-1252: \xE1 is a-acute, \xF3 o-acute.
#include "app/dialog_meaning.h"

#include "app/slots.h"

static const char* const g_slotColorWords[SLOT_COUNT] = {
    "roja", "verde", "magenta", "azul marino", "violeta", "verde primavera",
};

const DialogMeaning g_dialogMeaning = {
    SLOT_COUNT,
    g_slotButtonIds,
    g_slotAIds,
    g_slotBIds,
    g_slotColors,
    g_slotColorWords,
    "f(x)=a^(x-b)",
    "Fila",
    ": dibujar o borrar la curva",
    ", base a",
    ", desplazamiento b",
    "Gr\xE1" "fico",
    "Gr\xE1" "fico de",
    "No hay curvas dibujadas.",
    "Curvas dibujadas:",
    "fila",
    "Propiedades de la funci\xF3n",
    "Aviso",
    "Instrucciones",
    "Pulse F2 para escuchar las curvas dibujadas, una tras otra en el orden de las filas: cada una suena "
    "de izquierda a derecha, m\xE1s aguda cuanto m\xE1s alta est\xE1, y un pitido corto indica que no hay "
    "ninguna.",
};
