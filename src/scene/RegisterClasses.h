#pragma once

/// Enters every class of the object system in the factory map, so that streams can be loaded. The program calls it
/// once at start-up; calling it again changes nothing.
void RegisterAllClasses();
