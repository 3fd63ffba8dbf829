/*
 * Smooths normals across separate meshes by summing selected normals that lie close together. Each
 * control computes its own mesh's normals and then asks its data to edit the whole set, which goes
 * through only once every listed mesh has its normals done. The data first gathers copies from all
 * meshes and then writes the blended results, so the order of the entries does not affect the
 * sums.
 */
#include "scene/control/EditNormalControl.h"

namespace {

struct SelectedNormal {
    size_t index;
    CVector3 normal;
    CVector3 position; // of the first corner that uses it
};

// Finds a position for each selected normal by walking the triangle corners, since normals and
// vertices have separate indices. The entry's mesh must not be null.
std::vector<SelectedNormal> GatherSelected(const EditNormalEntry& entry)
{
    CTriMesh& mesh = *entry.mesh;
    std::vector<SelectedNormal> selected;
    // A working copy whose bits are cleared as normals are found, so one that many corners share
    // is gathered once.
    CBitArray pending = entry.selection;
    for (size_t corner = 0, end = mesh.GetIndexedCornerCount(); corner < end; ++corner) {
        const size_t index = mesh.NormalTriIndexBuffer()[corner];
        if (pending.GetBit(index)) {
            pending.SetBit(index, false);
            selected.push_back({index, mesh.m_kWorldNormal[index], mesh.m_kWorldXYZ[mesh.XYZTriIndexBuffer()[corner]]});
        }
    }
    return selected;
}

// Normals of the same entry are not summed with each other. The distance must be below the
// threshold, so a threshold of 0 joins nothing. Normals (1, 0, 0) and (0, 1, 0) at one place in
// two meshes both become about (0.707, 0.707, 0).
CVector3 BlendWithNeighbours(const SelectedNormal& own, size_t ownEntry,
                             const std::vector<std::vector<SelectedNormal>>& selected, float threshold)
{
    CVector3 sum = own.normal;
    for (size_t entry = 0; entry < selected.size(); ++entry)
        if (entry != ownEntry)
            for (const SelectedNormal& other : selected[entry])
                if ((own.position - other.position).Length() < threshold)
                    sum += other.normal;
    return sum.Normalized();
}

} // namespace

void CEditNormalData::Fields(CFieldVisitor& fields)
{
    fields.List(m_kEntries, 16, [&](EditNormalEntry& entry) {
        fields.Weak(entry.mesh);
        entry.selection.Fields(fields);
    });
    fields.Values(m_bOption, m_fThreshold);
}

bool CEditNormalData::Register(ObjectStream& stream)
{
    if (!CObject::Register(stream))
        return false;
    for (const EditNormalEntry& entry : m_kEntries)
        if (entry.mesh)
            stream.RegisterUnowned(*entry.mesh);
    return true;
}

bool CEditNormalData::Update(float)
{
    // These are copies, so what is written below does not reach the later sums.
    std::vector<std::vector<SelectedNormal>> selected;
    for (const EditNormalEntry& entry : m_kEntries) {
        // One mesh that is missing or not ready stops the edit for all, before anything is
        // written.
        if (!entry.mesh || !entry.mesh->m_bNormalsDone)
            return false;
        // One list per entry, so selected[i] belongs to m_kEntries[i] in the loop below.
        selected.push_back(GatherSelected(entry));
    }

    for (size_t entry = 0; entry < m_kEntries.size(); ++entry) {
        const auto& [mesh, selection] = m_kEntries[entry];
        // A selected normal that no corner uses ends as zero.
        for (size_t index = 0; index < mesh->m_kWorldNormal.size(); ++index)
            if (selection.GetBit(index))
                mesh->m_kWorldNormal[index] = CVector3::ZERO;
        for (const SelectedNormal& own : selected[entry])
            mesh->m_kWorldNormal[own.index] = BlendWithNeighbours(own, entry, selected, m_fThreshold);
        mesh->CountChange();
    }
    return true;
}

uint32_t CEditNormalData::GetMemoryUsed() const
{
    uint32_t size = CObject::GetMemoryUsed() + 36;
    // Each entry adds 4 bytes and 4 more per selection word, so an entry with two words adds 12.
    for (const EditNormalEntry& entry : m_kEntries)
        size += 4 + 4 * entry.selection.GetWordCount();
    return size;
}

bool CEditNormalControl::Update(float time)
{
    if (CTriMesh* mesh = GetActiveTarget<CTriMesh>()) {
        // Done even without data, so the normals are computed either way.
        mesh->UpdateNormals();
        if (m_spkEditNormalData)
            m_spkEditNormalData->Update(time);
    }
    return false;
}
