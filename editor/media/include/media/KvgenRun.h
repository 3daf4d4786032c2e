#pragma once
// What the kvgen program does: writes a media file, or an old-audio file
// and its companion, from a short description.
//   kvgen <file> <duration ms> [--name=value]... <mime,interval ms,payload bytes,keyframe every n[,codec]>...
//   kvgen <file> <duration ms> <ta3,...|ta4,...> [tae,interval ms,payload bytes]
// Wide arguments: a name the ANSI code page cannot spell is written under
// the short name the file is given, and a text it cannot spell is refused.
// Every file is written beside its name and moved over it, so a failure
// leaves the user's earlier file as it was. The program's exit code: 0
// written, 1 a file refused or not written, 2 a description refused; the
// reason goes to stderr.

namespace editor {

int RunKvgen(int argc, wchar_t** argv);

}  // namespace editor
