// Entry point: runs the Glowtrace application.
int main() { return 0; }
