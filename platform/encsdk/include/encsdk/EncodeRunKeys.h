#pragma once
// How long the stand-in's encoding runs take, and its test hook: job
// settings the stand-in reads when a run starts.
//
// A run is a number of steps (each pass advances the progress by
// kEncodeProgressStep per step), each step waiting "stepMilliseconds"
// (default kEncodeStepDefaultMs: seconds for demos; tests set a few
// milliseconds). A job with "failAtPercent" fails its run when the
// progress of its last pass reaches that figure.
inline constexpr char kEncodeStepKey[] = "stepMilliseconds";
inline constexpr unsigned long kEncodeStepDefaultMs = 1000;
inline constexpr char kEncodeFailAtKey[] = "failAtPercent";
inline constexpr int kEncodeProgressStep = 20;
