// SDL back end.
