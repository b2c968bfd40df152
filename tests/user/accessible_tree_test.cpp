// The accessible tree as a function of the dialog's declaration and a snapshot, as the Windows
// build will feed it from the system's windows: the whole tree of the program's dialog in reading
// order after a pupil's steps, the same from a snapshot spelt as the system spells its controls'
// classes; and, on a small hand-made snapshot, what the declaration decides (rows by their ids,
// hidden controls left out) and what the paint does (the graph band's curves, the notice, the panel).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "app/dialog_meaning.h"
#include "app/main_dialog.h"
#include "app/slots.h"
#include "res/resource.h"
#include "support_dialog/test_dialog.h"
#include "user/accessible_model.h"
#include "user/accessible_tree.h"

namespace {

namespace ax = user::accessible;

using Entry = std::tuple<ax::Role, std::string, std::string>;  // role, name, value

std::vector<Entry> ReadingOrder(const ax::Tree& tree) {
  std::vector<Entry> order;
  for (const ax::Node& node : tree.nodes) order.emplace_back(node.role, node.name, node.value);
  return order;
}

// The class names as the system gives them (GetClassNameA), not as the layer keeps them.
ax::DialogSnapshot SpeltAsTheSystemSpellsIt(ax::DialogSnapshot snapshot) {
  for (ax::ControlSnapshot& control : snapshot.controls) {
    if (control.className == "BUTTON") control.className = "Button";
    if (control.className == "EDIT") control.className = "Edit";
    if (control.className == "STATIC") control.className = "Static";
  }
  return snapshot;
}

class AccessibleTreeOfTheDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(g_slots, 0, sizeof g_slots);
    ax::UseDialogMeaning(g_dialogMeaning);
    ASSERT_TRUE(ax::Attach(dialog.hwnd()));
  }
  void TearDown() override { std::memset(g_slots, 0, sizeof g_slots); }

  TestDialog dialog{MainDlgProc};
};

TEST_F(AccessibleTreeOfTheDialog, ReadsTheWholeDialogInOrderFromASnapshotAsTheSystemGivesIt) {
  // 2, Tab, 1, Tab, Space: row 1 drawn; then row 3 refused, which draws the notice.
  dialog.Type(IDC_A_1, "2");
  dialog.PressKey(VK_TAB);
  dialog.Type(IDC_B_1, "1");
  dialog.PressKey(VK_TAB);
  dialog.PressKey(VK_SPACE);
  dialog.ReplaceText(IDC_A_3, "0");
  dialog.ReplaceText(IDC_B_3, "0");
  dialog.Click(IDC_SHOW_3);

  const ax::Tree built = ax::BuildTree(g_dialogMeaning, SpeltAsTheSystemSpellsIt(ax::SnapshotOf(dialog.hwnd())));
  std::vector<Entry> expected = {
      {ax::Role::Dialog, "Grafiquemos funciones de la forma:", ""},
      {ax::Role::Graph, "Gráfico de g(x)=a^(x\u2212b)", ""},
      {ax::Role::Notice, "Aviso", "Recuerde que debe introducir un valor de a perteneciente a (0;15]."},
      {ax::Role::Instructions, "Instrucciones",
       "Introduzca un valor de a perteneciente a (0;15] - {1} y de b perteneciente a [-3;3] y haga click en el "
       "botón que aparece a la izquierda de la función. Aparecerá dibujada la exponencial. Para borrarla haga "
       "click en mismo botón."},
  };
  const char* const colours[] = {"roja", "verde", "magenta", "azul marino", "violeta", "verde primavera"};
  const char* const aValues[] = {"2", "", "0", "", "", ""};
  const char* const bValues[] = {"1", "", "0", "", "", ""};
  for (int row = 1; row <= 6; ++row) {
    const std::string name = "Fila " + std::to_string(row);
    expected.emplace_back(ax::Role::Row, name, "");
    expected.emplace_back(ax::Role::Button, name + ": dibujar o borrar la curva " + colours[row - 1], "");
    expected.emplace_back(ax::Role::EntryBox, name + ", base a", aValues[row - 1]);
    expected.emplace_back(ax::Role::EntryBox, name + ", desplazamiento b", bValues[row - 1]);
  }
  const char* const sentences[] = {
      "La función tiene asíntota horizontal en y = 0.",
      "La función no tiene ceros.",
      "La función es creciente.",
      ("La gráfica de la función g(x)=a^(x\u2212b) es un dezplazamiento horizontal de 1 unidades hacia la derecha "
       "de f(x)=a^x"),
  };
  std::string panel;
  for (const char* sentence : sentences) panel += (panel.empty() ? "" : " ") + std::string(sentence);
  expected.emplace_back(ax::Role::Properties, "Propiedades de la función", panel);
  for (const char* sentence : sentences) expected.emplace_back(ax::Role::TextLine, "", sentence);
  EXPECT_EQ(ReadingOrder(built), expected);
  EXPECT_EQ(built.nodes[1].description, "Curvas dibujadas: fila 1, roja.");

  // The layer's own reading, which the Linux window and the page give out, is the same tree.
  const ax::Tree& layers = ax::Rebuild(dialog.hwnd());
  ASSERT_EQ(layers.nodes.size(), built.nodes.size());
  for (std::size_t i = 0; i < built.nodes.size(); ++i) {
    const ax::Node& a = built.nodes[i];
    const ax::Node& b = layers.nodes[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(std::tie(a.id, a.parent, a.row, a.description, a.focusable, a.focused, a.editable, a.caret, a.anchor),
              std::tie(b.id, b.parent, b.row, b.description, b.focusable, b.focused, b.editable, b.caret, b.anchor));
  }
  EXPECT_EQ(built.focused, layers.focused);
}

// A small dialog of 100 x 200 pixels: row 1 whole, with its labels between its controls; row 2's
// button hidden, so row 2 is not there; a label of instructions above the rows; a white frame.
struct SmallDialog {
  SmallDialog() : pixels(100 * 200, 0xFFFFFF) {
    snapshot.window = Handle(1);
    snapshot.caption = "Prueba";
    snapshot.client = RECT{0, 0, 100, 200};
    snapshot.controls = {
        Control(2, "Edit", IDC_B_1, {50, 116, 60, 128}, "1"),
        Control(3, "Static", -1, {10, 120, 20, 130}, "f(x)="),
        Control(4, "Button", IDC_SHOW_1, {0, 120, 10, 130}, ""),
        Control(5, "Edit", IDC_A_1, {20, 120, 40, 132}, "2"),
        Control(6, "Static", -1, {40, 118, 50, 127}, "x-"),
        Control(7, "Static", -1, {0, 100, 100, 110}, "Lea y pulse."),
        Control(8, "Button", IDC_SHOW_2, {0, 40, 10, 50}, ""),
        Control(9, "Edit", IDC_A_2, {20, 140, 40, 152}, ""),
    };
    snapshot.controls[6].visible = false;  // row 2's button
    snapshot.focus = Handle(5);
    snapshot.frame = gdi::Surface{pixels.data(), 100, 200, 100};
  }

  static HWND Handle(std::uintptr_t n) { return reinterpret_cast<HWND>(n * 16); }
  static ax::ControlSnapshot Control(std::uintptr_t handle, const char* className, int id, RECT bounds,
                                     const char* text) {
    ax::ControlSnapshot control;
    control.window = Handle(handle);
    control.className = className;
    control.id = id;
    control.bounds = bounds;
    control.text = text;
    return control;
  }
  void Paint(int x, int y, int count, COLORREF color) {
    for (int i = 0; i < count; ++i) pixels[static_cast<std::size_t>(y) * 100 + x + i] = gdi::PixelFromColor(color);
  }

  std::vector<std::uint32_t> pixels;
  ax::DialogSnapshot snapshot;
};

TEST(AccessibleTree, TakesRowsByTheirDeclaredIdsAndLeavesHiddenControlsOut) {
  SmallDialog small;
  const ax::Tree tree = ax::BuildTree(g_dialogMeaning, small.snapshot);
  EXPECT_EQ(ReadingOrder(tree), (std::vector<Entry>{
                                    {ax::Role::Dialog, "Prueba", ""},
                                    {ax::Role::Graph, "Gráfico", ""},
                                    {ax::Role::Instructions, "Instrucciones", "Lea y pulse."},
                                    {ax::Role::Row, "Fila 1", ""},
                                    {ax::Role::Button, "Fila 1: dibujar o borrar la curva roja", ""},
                                    {ax::Role::EntryBox, "Fila 1, base a", "2"},
                                    {ax::Role::EntryBox, "Fila 1, desplazamiento b", "1"},
                                }));
  EXPECT_EQ(tree.focused, tree.nodes[5].id);
  EXPECT_EQ(tree.nodes[5].window, SmallDialog::Handle(5));
  EXPECT_EQ(tree.nodes[5].description, "f(x)=a^(x\u2212b)");
  // The graph is the band above the topmost shown control, the label of instructions: row 2's
  // hidden button above it counts for nothing.
  EXPECT_EQ(ax::GraphBand(small.snapshot).bottom, 100);
}

TEST(AccessibleTree, ReadsTheCurvesDrawnInTheBandAndTheTextThePaintLeft) {
  SmallDialog small;
  small.Paint(10, 60, 2, g_slotColors[3]);   // row 4's curve, two pixels: drawn
  small.Paint(10, 70, 1, g_slotColors[1]);   // a stray pixel of row 2's colour: no curve
  small.Paint(10, 150, 9, g_slotColors[0]);  // row 1's colour below the band: no curve
  small.snapshot.drawnText = {
      {"g(x)", {40, 2, 60, 14}},
      {"Recuerde que debe introducir", {0, 30, 90, 42}},
      {"- La funci\xF3n es creciente.", {0, 180, 90, 192}},
  };
  const ax::Tree tree = ax::BuildTree(g_dialogMeaning, small.snapshot);
  ASSERT_GE(tree.nodes.size(), 3u);
  EXPECT_EQ(tree.nodes[1].name, "Gráfico de g(x)");
  EXPECT_EQ(tree.nodes[1].description, "Curvas dibujadas: fila 4, azul marino.");
  EXPECT_EQ(tree.nodes[2].role, ax::Role::Notice);
  EXPECT_EQ(tree.nodes[2].value, "Recuerde que debe introducir");
  const std::vector<Entry> order = ReadingOrder(tree);
  EXPECT_EQ(std::vector<Entry>(order.end() - 2, order.end()),
            (std::vector<Entry>{{ax::Role::Properties, "Propiedades de la función", "La función es creciente."},
                                {ax::Role::TextLine, "", "La función es creciente."}}));
}

}  // namespace
