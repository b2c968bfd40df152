// Whether the page is asked for high contrast, and in which pair of colours: the system's forced
// colours (their window text and window colours, CanvasText on Canvas) while the browser forces
// colours, else black on white, or white on black for a page that prefers a dark scheme, while it
// prefers more contrast. A change of any of these is passed on as it happens.
"use strict";

class PageContrast {
  // `changed(preference)` runs after each change, with what `preference()` gives.
  constructor(changed) {
    this.forced = matchMedia("(forced-colors: active)");
    this.more = matchMedia("(prefers-contrast: more)");
    this.dark = matchMedia("(prefers-color-scheme: dark)");
    for (const query of [this.forced, this.more, this.dark]) {
      query.addEventListener("change", () => changed(this.preference()));
    }
  }

  // { high, foreground, background } with the colours as 0x00RRGGBB numbers.
  preference() {
    if (this.forced.matches) return { high: true, ...this.systemPair() };
    if (this.more.matches) {
      return this.dark.matches ? { high: true, foreground: 0xffffff, background: 0x000000 }
        : { high: true, foreground: 0x000000, background: 0xffffff };
    }
    return { high: false, foreground: 0, background: 0 };
  }

  // The system colours as the browser resolves them on an element of its own.
  systemPair() {
    const probe = document.createElement("span");
    probe.style.cssText = "color: CanvasText; background-color: Canvas; forced-color-adjust: none; display: none";
    document.body.append(probe);
    const style = getComputedStyle(probe);
    const pair = { foreground: colourNumber(style.color, 0x000000), background: colourNumber(style.backgroundColor, 0xffffff) };
    probe.remove();
    return pair;
  }
}

// "rgb(r, g, b)" or "rgba(r, g, b, a)" as 0x00RRGGBB; `otherwise` for what is none of these.
function colourNumber(text, otherwise) {
  const parts = /^rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(text);
  return parts ? (Number(parts[1]) << 16) | (Number(parts[2]) << 8) | Number(parts[3]) : otherwise;
}
