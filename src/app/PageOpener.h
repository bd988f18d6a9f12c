#pragma once

/// Opens one page straight from the command line, on the scene manager's own
/// operations and with the screen stack a player would have under it (the
/// home page at the root), so each screen can be rendered and tested alone.
class PageOpener final {
public:
    struct Request {
        int pageId = -1;     ///< a PageIds value; -1: the normal start
        int stage = -1;      ///< the stage to play (counting from 0); -1: leave it
        int hard = -1;       ///< a stage difficulty; -1: leave it
        bool passed = true;  ///< the stage result page: won or lost
        /// Every first-time guide counts as seen, so none covers the page.
        bool guidesSeen = false;
    };

    PageOpener() = delete;

    /// Runs the one-time resource load (the loading screen's work), sets the
    /// game mode, sub-mode, stage and difficulty the page implies, then enters
    /// the page. False, with a log line, for a page without a screen.
    static bool open(const Request& request);
};
