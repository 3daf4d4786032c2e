#pragma once
// The DLL-type folders of a program of the staged tree: "Codecs\", "Tools\"
// (DT_EncSDK) and "Common\" beside the program, or beside its folder (where
// the staged build keeps them for the programs in bin\).
namespace editor {

void UseFoldersBesideProgram();

}  // namespace editor
