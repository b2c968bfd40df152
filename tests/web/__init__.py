"""The browser tests of the web page: the drivers of both engines, the page's fixture and players, the suites."""
