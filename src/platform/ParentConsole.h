#pragma once
// Where the answers to --help and --version, and the line about a wrong command line, go. On
// Windows a program with a window has no console: started from cmd.exe or PowerShell, it writes
// them to that console, as a console program would. It never makes a console of its own, so a start from Explorer shows none.

namespace ombrel {

// Points standard output and standard error that lead nowhere at the console of the process
// that started the program, when it has one; output sent to a file, a pipe or a terminal stays
// where it goes.
void useParentConsole();

}  // namespace ombrel
