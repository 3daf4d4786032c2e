#pragma once
// The host's own error messages. They take the framework's one message-box
// road (core/MessageBoxSeam.h): a box for a person, standard error in an
// unattended run, a recording handler in tests.
#include <string>

// Shows "message" (and "detail" on a line of its own, when given), captioned
// "kshost".
void ReportHostError(const std::string& message, const std::string& detail);
