#include "shell/program.h"

int main() { return shell::RunProgram(); }
