// Remembers which object was loaded from which linked file, so that a file is loaded once however many records name it.
#pragma once

#include <map>
#include <mutex>
#include <string>

/// One process-wide map for each class T, safe on any thread. It holds no references: an object removes itself.
template <class T>
class CLinkRegistry {
public:
    /// False, and no change, when the path has an object already.
    static bool Insert(const std::string& path, T* object)
    {
        const std::lock_guard lock(Get().m_mutex);
        return Get().m_objects.emplace(path, object).second;
    }

    static T* Find(const std::string& path)
    {
        const std::lock_guard lock(Get().m_mutex);
        const auto entry = Get().m_objects.find(path);
        return entry != Get().m_objects.end() ? entry->second : nullptr;
    }

    /// Leaves an entry that names another object.
    static void Remove(const std::string& path, const T* object)
    {
        const std::lock_guard lock(Get().m_mutex);
        if (const auto entry = Get().m_objects.find(path); entry != Get().m_objects.end() && entry->second == object)
            Get().m_objects.erase(entry);
    }

private:
    static CLinkRegistry& Get()
    {
        // Never destroyed, so that objects can still go away while the program exits.
        static auto* s_pRegistry = new CLinkRegistry;
        return *s_pRegistry;
    }

    std::mutex m_mutex; // guards m_objects
    std::map<std::string, T*> m_objects;
};
