#pragma once
// The maker's web site and this build's version, as the main window's
// commands, the About window and the update check name them.
inline constexpr char kMakerWebSite[] = "http://www.morvane.example/";
inline constexpr char kProductVersion[] = "9.0.1.250";
