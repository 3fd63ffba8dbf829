// What the tools that list a process's threads call them.
#pragma once

/// Names the calling thread, cut to the 15 characters that the system keeps.
void NameThisThread(const char* name);
