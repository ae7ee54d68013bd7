// The entry of the link checks (cmake/LinkCheck.cmake): each check links one
// library whole with what its build line names; the program does nothing.
int main() { return 0; }
