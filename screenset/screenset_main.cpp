// PLACEHOLDER: the settings program; its window and file handling come with its own issue.
int main() { return 0; }
