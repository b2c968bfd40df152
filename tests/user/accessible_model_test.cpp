// The accessible model of the program's dialog, read as assistive technology reads it: the names
// and order of the controls, the instructions, the panel's sentences and the notice as the paint
// left them, the graph's curves from its colours, only what changed after a step, and the actions
// that move the focus, type and click.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/dialog_meaning.h"
#include "app/main_dialog.h"
#include "app/slots.h"
#include "gdi/high_contrast.h"
#include "res/resource.h"
#include "support_dialog/test_dialog.h"
#include "user/accessible_model.h"
#include "user/window_tree.h"

namespace {

namespace ax = user::accessible;

// Runs the program's own dialog procedure in a test dialog with the accessible model attached, and
// checks what the model says after each step. A test acts through the dialog's helpers (typing,
// clicking) or delivers an event made by the model, then rebuilds the tree and looks nodes up by
// name or role. The rows' slots are a global of the program, so they are cleared around each test.
// The high-contrast fixture below adds only the reset of the colours, which are global too.
class AccessibleModel : public ::testing::Test {
 protected:
  // The model is attached before the paint because it reports the texts a paint draws, and keeps
  // none of them while detached. If attaching fails, the assertion ends the set-up there.
  void SetUp() override {
    std::memset(g_slots, 0, sizeof g_slots);
    ax::UseDialogMeaning(g_dialogMeaning);
    ASSERT_TRUE(ax::Attach(dialog.hwnd()));
    dialog.Paint();
  }
  void TearDown() override { std::memset(g_slots, 0, sizeof g_slots); }

  // Each call reads the dialog again, so a lookup made after a step sees that step.
  const ax::Tree& Tree() { return ax::Rebuild(dialog.hwnd()); }

  // Gives the first node of that name. A missing one fails the test without stopping it, and the
  // caller goes on with an empty node.
  const ax::Node& Named(const std::string& name) {
    for (const ax::Node& node : Tree().nodes) {
      if (node.name == name) return node;
    }
    ADD_FAILURE() << "no node named " << name;
    // Static because a reference to it is returned; a local node would be gone by then.
    static const ax::Node kNone;
    return kNone;
  }

  // Null is a proper answer here and no failure: the tests use it to check that no notice or panel
  // is shown.
  const ax::Node* OfRole(ax::Role role) {
    for (const ax::Node& node : Tree().nodes) {
      if (node.role == role) return &node;
    }
    return nullptr;
  }

  // The text lines' values in tree order; an empty result means that the panel shows no sentence.
  std::vector<std::string> PanelSentences() {
    std::vector<std::string> sentences;
    for (const ax::Node& node : Tree().nodes) {
      if (node.role == ax::Role::TextLine) sentences.push_back(node.value);
    }
    return sentences;
  }

  // Model actions take the same way in as a host's events, so the dialog's own handling carries
  // them out.
  void Act(const host::Event& event) { dialog.Deliver(event); }

  // A member, so each test has a new dialog, built before SetUp attaches the model to it.
  TestDialog dialog{MainDlgProc};
};

TEST_F(AccessibleModel, AtStartReadsTheDialogInOrderWithSpanishNames) {
  const ax::Tree& tree = Tree();
  ASSERT_FALSE(tree.nodes.empty());
  EXPECT_EQ(tree.nodes[0].role, ax::Role::Dialog);
  EXPECT_EQ(tree.nodes[0].name, "Grafiquemos funciones de la forma:");
  std::vector<std::string> order;
  for (const ax::Node& node : tree.nodes) {
    // Buttons and entry boxes alone are gathered, so the comparison below checks their reading
    // order whatever other nodes stand between them.
    if (node.role == ax::Role::Button || node.role == ax::Role::EntryBox) order.push_back(node.name);
  }
  const std::vector<std::string> expected = {
      "Fila 1: dibujar o borrar la curva roja",    "Fila 1, base a", "Fila 1, desplazamiento b",
      "Fila 2: dibujar o borrar la curva verde",   "Fila 2, base a", "Fila 2, desplazamiento b",
      "Fila 3: dibujar o borrar la curva magenta", "Fila 3, base a", "Fila 3, desplazamiento b",
      "Fila 4: dibujar o borrar la curva azul marino", "Fila 4, base a", "Fila 4, desplazamiento b",
      "Fila 5: dibujar o borrar la curva violeta", "Fila 5, base a", "Fila 5, desplazamiento b",
      "Fila 6: dibujar o borrar la curva verde primavera", "Fila 6, base a", "Fila 6, desplazamiento b",
  };
  EXPECT_EQ(order, expected);
  // Ties names to the real controls: the right words in the right order could still belong to the
  // wrong windows.
  EXPECT_EQ(Named("Fila 4, base a").window, dialog.Control(IDC_A_4));
  EXPECT_EQ(Named("Fila 6, desplazamiento b").window, dialog.Control(IDC_B_6));
  // The minus in the formula is U+2212, not the ASCII hyphen, and the comparison is by bytes.
  EXPECT_EQ(Named("Fila 3, base a").description, "f(x)=a^(x\u2212b)");

  const ax::Node* instructions = OfRole(ax::Role::Instructions);
  // An assertion and not an expectation, since the next line dereferences the pointer.
  ASSERT_NE(instructions, nullptr);
  EXPECT_EQ(instructions->value,
            "Introduzca un valor de a perteneciente a (0;15] - {1} y de b perteneciente a [-3;3] y haga click en "
            "el botón que aparece a la izquierda de la función. Aparecerá dibujada la exponencial. Para borrarla "
            "haga click en mismo botón.");
  const ax::Node* graph = OfRole(ax::Role::Graph);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->name, "Gráfico de g(x)=a^(x\u2212b)");
  EXPECT_EQ(graph->description, "No hay curvas dibujadas.");
  EXPECT_EQ(OfRole(ax::Role::Notice), nullptr);
  EXPECT_EQ(OfRole(ax::Role::Properties), nullptr);
  // The first tab stop has the focus, in frame pixels where the box is.
  const ax::Node& first = Named("Fila 1, base a");
  EXPECT_TRUE(first.focused && first.focusable && first.editable);
  // The focus is told twice, by the node's own flag and by the tree's id, and the two must agree.
  EXPECT_EQ(tree.focused, first.id);
  const RECT box = dialog.ControlRect(IDC_A_1);
  EXPECT_EQ(first.bounds.left, box.left);
  EXPECT_EQ(first.bounds.bottom, box.bottom);
}

TEST_F(AccessibleModel, ReadsThePanelAsSentencesAndTheCurvesByTheirColour) {
  // Base 2 is above 1, so the curve rises, and b = 1 moves it one unit to the right, which adds
  // the fourth sentence.
  dialog.ReplaceText(IDC_A_1, "2");
  dialog.ReplaceText(IDC_B_1, "1");
  dialog.Click(IDC_SHOW_1);
  EXPECT_EQ(PanelSentences(), (std::vector<std::string>{
                                  "La función tiene asíntota horizontal en y = 0.",
                                  "La función no tiene ceros.",
                                  "La función es creciente.",
                                  "La gráfica de la función g(x)=a^(x\u2212b) es un dezplazamiento horizontal de 1 "
                                  "unidades hacia la derecha de f(x)=a^x",
                              }));
  EXPECT_EQ(OfRole(ax::Role::Graph)->description, "Curvas dibujadas: fila 1, roja.");

  // Row 2's panel is drawn over row 1's, and says nothing of a shift: row 1's shift is gone with it.
  dialog.ReplaceText(IDC_A_2, "1/2");
  // 1/2 is below 1, so the curve falls, and with b = 0 the panel has three sentences.
  dialog.ReplaceText(IDC_B_2, "0");
  dialog.Click(IDC_SHOW_2);
  EXPECT_EQ(PanelSentences(), (std::vector<std::string>{"La función tiene asíntota horizontal en y = 0.",
                                                        "La función no tiene ceros.", "La función es decreciente."}));
  // The panel tells of the last row drawn, but the graph still lists both curves.
  EXPECT_EQ(OfRole(ax::Role::Graph)->description, "Curvas dibujadas: fila 1, roja; fila 2, verde.");
  // A second click on a row's button erases its curve; once both are gone the panel is empty as
  // well.
  dialog.Click(IDC_SHOW_1);
  dialog.Click(IDC_SHOW_2);
  EXPECT_TRUE(PanelSentences().empty());
  EXPECT_EQ(OfRole(ax::Role::Graph)->description, "No hay curvas dibujadas.");
}

TEST_F(AccessibleModel, ReadsTheNoticeWhileItShows) {
  struct Case {
    const char* a;
    const char* b;
    const char* notice;
  };
  // Each case has one value out of range and the other good, so the notice can only be about the
  // bad one: 0 is outside (0;15], and 4 is above 3.
  const Case cases[] = {
      {"0", "2", "Recuerde que debe introducir un valor de a perteneciente a (0;15]."},
      {"2", "4", "Recuerde que debe introducir un valor de b perteneciente a [-3;3]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    dialog.ReplaceText(IDC_A_3, c.a);
    dialog.ReplaceText(IDC_B_3, c.b);
    dialog.Click(IDC_SHOW_3);
    const ax::Node* notice = OfRole(ax::Role::Notice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->value, c.notice);
    // A refused row draws no panel, so the notice stands alone.
    EXPECT_EQ(OfRole(ax::Role::Properties), nullptr);
    // The next paint without the refused row draws no notice.
    InvalidateRect(dialog.hwnd(), nullptr, TRUE);
    dialog.Paint();
    EXPECT_EQ(OfRole(ax::Role::Notice), nullptr);
  }
}

TEST_F(AccessibleModel, AStepChangesOnlyTheNodesItChanged) {
  // The version is taken before the step, as ChangedSince compares the nodes against it.
  const std::uint64_t seen = Tree().version;
  EXPECT_EQ(Tree().version, seen) << "reading again changes nothing";
  dialog.Type(IDC_B_2, "5");
  const std::vector<const ax::Node*> changed = ax::ChangedSince(Tree(), seen);
  std::vector<std::string> names;
  for (const ax::Node* node : changed) names.push_back(node->name);
  // The focus left row 1's a box for row 2's b box, which now holds "5".
  EXPECT_EQ(names, (std::vector<std::string>{"Fila 1, base a", "Fila 2, desplazamiento b"}));
  const ax::Node& box = Named("Fila 2, desplazamiento b");
  EXPECT_EQ(box.value, "5");
  // The caret stands after the one character typed.
  EXPECT_EQ(box.caret, 1);
  // A new value or focus raises the version but not the layout version, which counts changes in
  // the set of nodes.
  EXPECT_EQ(Tree().layoutVersion, 1u) << "no node came or went";
}

TEST_F(AccessibleModel, ActsThroughTheDialogsOwnHandling) {
  // Kept as an id, not as a node, because the tree is rebuilt between the steps that use it.
  const std::uint32_t shiftBox = Named("Fila 1, desplazamiento b").id;
  Act(ax::SetTextEvent(Named("Fila 1, base a").id, "2"));
  Act(ax::FocusEvent(shiftBox));
  EXPECT_EQ(GetFocus(), dialog.Control(IDC_B_1));
  // The text starts with U+2212, which Windows-1252 lacks, so it becomes '?'; the euro sign is
  // there and becomes the byte 0x80.
  Act(ax::SetTextEvent(shiftBox, "−1,5€"));
  EXPECT_EQ(dialog.Text(IDC_B_1), "?1,5\x80") << "typed as the keyboard types: outside Windows-1252 is '?'";
  // The ends of the selection are told apart: 1 is the anchor, where it starts, and 3 the caret.
  Act(ax::SelectEvent(shiftBox, 1, 3));
  EXPECT_EQ(Named("Fila 1, desplazamiento b").anchor, 1);
  EXPECT_EQ(Named("Fila 1, desplazamiento b").caret, 3);
  // Makes b valid again, with an ASCII hyphen this time; together with a = 2 the press that
  // follows can draw row 1.
  Act(ax::SetTextEvent(shiftBox, "-1"));
  Act(ax::PressEvent(Named("Fila 1: dibujar o borrar la curva roja").id));
  EXPECT_EQ(g_slots[0].shown, 1);
  EXPECT_EQ(OfRole(ax::Role::Graph)->description, "Curvas dibujadas: fila 1, roja.");
  // A box is not a button, and an unknown node does nothing.
  Act(ax::PressEvent(shiftBox));
  Act(ax::FocusEvent(12345));
  EXPECT_EQ(GetFocus(), dialog.Control(IDC_B_1));
  EXPECT_EQ(g_slots[0].shown, 1);
}

// Uses no fixture, since the fixture's SetUp would already have attached the model.
TEST(AccessibleModelDetached, KeepsNothingUntilAHostAttaches) {
  TestDialog dialog{MainDlgProc};
  EXPECT_TRUE(ax::Rebuild(dialog.hwnd()).nodes.empty());
  // The window's record has no store for drawn text until the model is attached, and loses it
  // again on detaching.
  EXPECT_EQ(user::FindWindowRecord(dialog.hwnd())->topLevel->drawnText, nullptr);
  ax::Attach(dialog.hwnd());
  dialog.Paint();
  EXPECT_FALSE(ax::Rebuild(dialog.hwnd()).nodes.empty());
  ax::Detach(dialog.hwnd());
  EXPECT_TRUE(ax::Rebuild(dialog.hwnd()).nodes.empty());
  EXPECT_EQ(user::FindWindowRecord(dialog.hwnd())->topLevel->drawnText, nullptr);
}

}  // namespace

// In the high-contrast picture the curves' colours are its own, and so are the words for them.
class AccessibleModelInHighContrast : public AccessibleModel {
 protected:
  // The high-contrast colours outlive the dialog, so they are reset here even when a test stops
  // early, and later tests see the ordinary ones.
  void TearDown() override {
    gdi::SetHighContrast(nullptr);
    AccessibleModel::TearDown();
  }
};

TEST_F(AccessibleModelInHighContrast, NamesTheCurvesByThePicturesColours) {
  // The switch comes as a host event, the way the dialog would learn of it while running.
  host::Event contrast;
  contrast.kind = host::EventKind::Contrast;
  contrast.highContrast = true;
  contrast.contrast = gdi::kBlackOnWhite;
  Act(contrast);
  // Rows 4 and 5 are used because their colour words differ between the pictures: azul marino
  // becomes azul, and violeta becomes marrón.
  dialog.ReplaceText(IDC_A_4, "2");
  dialog.ReplaceText(IDC_B_4, "1");
  dialog.ReplaceText(IDC_A_5, "3");
  dialog.ReplaceText(IDC_B_5, "0");
  dialog.Click(IDC_SHOW_4);
  dialog.Click(IDC_SHOW_5);
  EXPECT_EQ(OfRole(ax::Role::Graph)->description, "Curvas dibujadas: fila 4, azul; fila 5, marrón.");
  // The button's name follows the picture's colour as well, not just the graph's description.
  EXPECT_EQ(Named("Fila 5: dibujar o borrar la curva marrón").window, dialog.Control(IDC_SHOW_5));

  // Turning contrast off and painting brings back the ordinary words for the curves already drawn,
  // with no new click.
  contrast.highContrast = false;
  Act(contrast);
  dialog.Paint();
  EXPECT_EQ(OfRole(ax::Role::Graph)->description, "Curvas dibujadas: fila 4, azul marino; fila 5, violeta.");
}
