#pragma once
// The preferences section of the main window's own settings: recent jobs,
// toggles and the folders of the file dialogs.
inline constexpr char kMainSection[] = "Main";
