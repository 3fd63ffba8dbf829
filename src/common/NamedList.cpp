/*
 * Removes a node by its address and finds one by its name, so of equal names just the node given
 * goes.
 */
#include "common/NamedList.h"

#include "platform/base/Text.h"

void CNamedList::Remove(const Node* node)
{
    m_nodes.remove_if([node](const Node& other) { return &other == node; });
}

const CNamedList::Node* CNamedList::FindByName(std::string_view name) const
{
    for (const Node& node : m_nodes)
        if (EqualsNoCase(node.name, name))
            return &node;
    return nullptr;
}
