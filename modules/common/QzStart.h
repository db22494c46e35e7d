#pragma once
// What a module library does when it is loaded (QzStart.cpp).

#include <string>

// The library's own file name without extension ("Parvis08a").
std::string QzStartName();
// Installs the message-window answer of the library's questions.
void QzStartAsk();
