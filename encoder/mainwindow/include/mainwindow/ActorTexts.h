#pragma once
// Texts handed to actors as the text objects they take; nothing for a null
// actor, and the failure to make the text object returned.
#include <string>

#include "kestrin/ControlActorFaces.h"
#include "kestrin/WindowActorFaces.h"

HRESULT SetActorText(IKestrinStaticTextActor* label, const std::string& text);
HRESULT SetWindowTitle(IKestrinBasicWindowActor* window, const std::string& title);
