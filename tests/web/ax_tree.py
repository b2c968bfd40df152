"""The page's accessibility tree as Chromium gives it to screen readers (DevTools' Accessibility
domain), and a screen reader's ways into it: a node found by its role and accessible name, focused
or activated by its DOM element, and what a screen reader says of the focused node.
"""


class AxTree:
    """One reading of the whole tree: nodes by id, with the ignored ones left out of every walk."""

    def __init__(self, browser):
        nodes = browser.send("Accessibility.getFullAXTree")["nodes"]
        self.nodes = {node["nodeId"]: node for node in nodes}
        self.root = next(node for node in nodes if not node.get("parentId"))

    @staticmethod
    def field(node, name):
        value = node.get(name) or {}
        return value.get("value", "")

    @staticmethod
    def prop(node, name):
        for entry in node.get("properties", []):
            if entry["name"] == name:
                return entry["value"].get("value")
        return None

    def role(self, node):
        return self.field(node, "role")

    def name(self, node):
        return self.field(node, "name")

    def value(self, node):
        return self.field(node, "value")

    def walk(self, node=None):
        """The tree's nodes that are not ignored, in document order, with their depth."""
        def visit(current, depth):
            ignored = current.get("ignored")
            if not ignored:
                yield current, depth
            for child in current.get("childIds", []):
                if child in self.nodes:
                    yield from visit(self.nodes[child], depth if ignored else depth + 1)
        yield from visit(node or self.root, 0)

    def find(self, role, name=None):
        """The nodes of `role` (and `name`, when given)."""
        return [node for node, _ in self.walk() if self.role(node) == role and (name is None or self.name(node) == name)]

    def one(self, role, name=None):
        found = self.find(role, name)
        if len(found) != 1:
            raise AssertionError(f"{len(found)} nodes of role {role} named {name!r}")
        return found[0]

    def focused(self):
        # The document is focused too, around the element that has the focus.
        found = [node for node, _ in self.walk() if self.prop(node, "focused") and self.role(node) != "RootWebArea"]
        return found[-1] if found else None

    def text(self, node):
        """The text a screen reader reads inside `node`: its static texts, joined."""
        parts = [self.name(child) for child, _ in self.walk(node) if self.role(child) == "StaticText"]
        return " ".join(part for part in parts if part)

    def spoken(self, node):
        """What a screen reader says on reaching `node`: its name, its role and its value."""
        parts = [self.name(node), {"textbox": "edición", "button": "botón"}.get(self.role(node), self.role(node))]
        if self.role(node) == "textbox":
            parts.append(self.value(node) or "en blanco")
        return ", ".join(parts)

    def outline(self):
        """The tree abridged as lines of role, name and value, indented by depth."""
        lines = []
        for node, depth in self.walk():
            role = self.role(node)
            if role in ("generic", "none", "InlineTextBox", "LineBreak"):
                continue
            if role == "StaticText" and self.role(self.nodes.get(node.get("parentId"), {})) != "paragraph":
                continue
            text = f"{'  ' * depth}{role} {self.name(node)!r}"
            if self.value(node):
                text += f" = {self.value(node)!r}"
            if self.prop(node, "focused"):
                text += " (focused)"
            lines.append(text)
        return "\n".join(lines)


def dom_node(browser, ax_node):
    return ax_node["backendDOMNodeId"]


def focus(browser, ax_node):
    """Moves the page's focus to the node's element, as a screen reader moves its focus there."""
    browser.send("DOM.focus", {"backendNodeId": dom_node(browser, ax_node)})


def activate(browser, ax_node):
    """A screen reader's "activate": a click on the node's element."""
    remote = browser.send("DOM.resolveNode", {"backendNodeId": dom_node(browser, ax_node)})["object"]
    browser.send("Runtime.callFunctionOn", {"objectId": remote["objectId"], "functionDeclaration": "function () { this.click(); }"})
