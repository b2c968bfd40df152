// The ATK objects of the dialog and the snapshot they show: the application, the window's frame and
// one object a node, each answering from the snapshot last applied. Everything here lives on the
// bridge's thread alone (the thread that runs GLib's main context); the program's snapshots reach
// it through atk_module.cpp.
#pragma once

#include <atk/atk.h>

#include <map>

#include "host/accessibility/accessibility_module.h"
#include "host/accessibility/atk/atk_snapshot.h"

namespace accessibility {

struct Tree {
  Snapshot shown;
  AtkObject* application = nullptr;
  AtkObject* frame = nullptr;
  std::map<unsigned, AtkObject*> objects;  // by node id
  GrafexpAccessibilityHost host{};
};

// The one tree of the process, made with its application and frame objects on first use.
Tree& TheTree();

// Makes the tree show `next`, making and dropping node objects and sending ATK's signals for what changed.
void ApplySnapshot(Snapshot next);

// Tells the bridge again that the window is active and which control has the focus, when it is:
// what a screen reader that already heard it passes over.
void AnnounceActiveWindow();

// Gives the frame and every node of the snapshot shown new objects, before the bridge is brought up
// anew: an object that a bridge has served keeps that bridge's name for it, which a new bridge does
// not know.
void RenewObjects();

// The node of the snapshot shown with this id, or null.
const Node* ShownNode(unsigned id);

// Asks the program, through its host, to do what the person would.
void Request(GrafexpAccessibleRequestKind kind, unsigned nodeId, const char* text = "", int anchor = 0, int caret = 0);

// The ATK objects' types (atk_objects.cpp).
AtkObject* NewApplicationObject();
AtkObject* NewFrameObject(AtkObject* application);
AtkObject* NewNodeObject(const Node& node, AtkObject* parent);
// The node id of a node object; 0 for any other object.
unsigned NodeIdOf(AtkObject* object);

}  // namespace accessibility
