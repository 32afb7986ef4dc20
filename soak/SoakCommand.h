#pragma once

// The soak as a command: `<program> [actions] [seed]`, 100000 actions and a
// fixed seed by default. Prints the figures, and a shrunk sequence when a
// promise breaks; the exit status is 1 then, else 0.
int SoakCommand(int argc, char** argv);
