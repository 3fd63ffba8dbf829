// The map from class name to creator, by which a stream makes the objects of its records.
// It is filled at start-up, before a second thread runs.
#pragma once

#include <string_view>

class CObject;
class ObjectStream;

class ClassFactoryMap {
public:
    using Creator = CObject* (*)(ObjectStream& stream);

    /// Registering a name again replaces its creator.
    static void Register(std::string_view className, Creator creator);
    /// Null for a name that was never registered.
    static Creator Find(std::string_view className);

    /// The creator of the abstract classes.
    static CObject* NullCreator(ObjectStream&) { return nullptr; }
};
