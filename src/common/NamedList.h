#pragma once

#include <list>
#include <string>

/// Names, the newest at the head. A node stays where it is until it is removed.
class CNamedList {
public:
    struct Node {
        std::string name;
    };

    void AddHead(std::string name) { m_nodes.push_front({std::move(name)}); }
    void RemoveTail() { Remove(GetTail()); }
    void RemoveAll() { m_nodes.clear(); }
    /// Null is ignored.
    void Remove(const Node* node);

    /// The first from the head, without regard to case; null when there is none.
    const Node* FindByName(std::string_view name) const;
    int GetCount() const { return m_nodes.size(); }
    const Node* GetHead() const { return m_nodes.empty() ? nullptr : &m_nodes.front(); }
    const Node* GetTail() const { return m_nodes.empty() ? nullptr : &m_nodes.back(); }

private:
    std::list<Node> m_nodes;
};
