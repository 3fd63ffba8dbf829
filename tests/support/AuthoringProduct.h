#pragma once

#include "platform/base/Files.h"
#include "platform/registry/Registry.h"
#include "support/TestModels.h"

#include <sys/stat.h>

/// The authoring product, installed for the life of the object. Its templates are the first-generation model
/// "my.face" and the scripts "Happy" and "Damaged"; its editor only notes its arguments.
class CAuthoringProduct {
public:
    CAuthoringProduct()
    {
        const std::string editor = "#!/bin/sh\nprintf %s \"$*\" >'" + m_folder.Path("arguments") + "'\n";
        chmod(m_folder.Write("VV Program/VVIEMain.exe", editor).c_str(), 0700);
        m_folder.Write("VV Program/VVIResource.dll",
                       "16519 Models\n16515 \"My Models\"\n16505 Scripts\n16516 \"My Scripts\"\n");
        for (const char* folder : {"Models/People", "My Models", "My Scripts"})
            CreateFolders(m_folder.Path(folder));
        WriteFirstGenerationModel(m_folder.Path("Models/People/my.face.vvm"));
        m_folder.Write("Scripts/Moods/Damaged.vvs", "xs0");
        m_folder.Write("Scripts/Moods/Happy.vvs", ReadFileText(ProgramFolderPath("vvs/Kiss.vvs")).value());

        for (const std::string key : {"Vivimorph\\4.0", "Shared Data"})
            for (const char* name : {"Install Path", "Template Data", "Custom Data"})
                WriteRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Corvantile\\" + key, name, m_folder.Path("."));
    }

    std::optional<std::string> EditorArguments() const { return ReadFileText(m_folder.Path("arguments")); }

private:
    CTempFolder m_folder;
};
