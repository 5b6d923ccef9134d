#pragma once
// The shell's run-wide services back to the state of a program that has just started: no
// panels, no fonts, no constants, the generator on its default seed with no test source.

void reset_shell_services();
