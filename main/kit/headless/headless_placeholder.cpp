// Headless back end.
