#pragma once
// The two modal questions the job list asks the user: a file to save a job
// to, and a Yes/No warning.
#include <string>

#include "interfaces/ObjectFactory.h"

// The product's save dialog: the encoder components' output file component
// run with a title, a suggested file and a filter. E_FAIL when the context
// or the component is missing or the user cancels.
HRESULT RunSaveDialog(IKSOObjectFactory* context, const char* title, const char* file, const char* filter,
                      std::string& chosen);

// A Yes/No box with the warning icon through the host's message-box service,
// or, when there is none, the framework's message-box road (which unattended
// runs and tests redirect); whether Yes was answered.
bool AskYesNo(IKSOObjectFactory* context, const char* caption, const char* text);
