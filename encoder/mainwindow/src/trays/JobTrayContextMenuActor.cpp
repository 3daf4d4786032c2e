/*
 * Decides which commands the job list's right-click menu offers and carries out the one chosen.
 * Opening asks the client which row lies under the last right-click, then sets the items by that
 * row's state through RuleFor, or by the overall encode state when no row was hit. Chosen hands
 * the same click position to the client for the commands that act on one job, so the target is
 * found from the point and not from a stored row.
 */
#include "mainwindow/JobTrayContextMenuActor.h"

#include "kestrin/JobRecord.h"

namespace {

struct StateRule {
  bool encode;
  bool stop;
  bool close;
};

// What a job row allows, by the job's state; `encoding`: a job is encoding.
StateRule RuleFor(LONG state, bool encoding) {
  switch (state) {
    case kJobReady:
    case kJobDone:
    case kJobStopped: return {true, false, true};
    // With a queued job and nothing encoding this gives {true, true, false}; once another job
    // encodes, Encode goes off and Stop stays on.
    case kJobQueued: return {!encoding, true, false};
    case kJobTimeQueued: return {false, false, false};
    case kJobEncoding:
    case kJobState7:
    case kJobPaused: return {false, true, false};
    default: return {false, false, true};
  }
}

}  // namespace

JobTrayContextMenuActor::JobTrayContextMenuActor()
    : TrayContextMenuActor(IID_IKestrinJobMenuClient,
                           {"EncodeJob", "StopJob", "NewJob", "OpenJob", "Close", "Save", "SaveAs", "Duplicate"}) {}

void JobTrayContextMenuActor::Opening() {
  auto* client = Client();
  if (!client) return;
  const POINT at = LastPosition();
  LONG row = -1;
  const bool onRow = client->JobRowAtPoint(at.x, at.y, &row) != 0;
  const bool encoding = client->IsEncoding() != 0;
  const bool queued = client->HasQueuedWork() != 0;
  // Off the rows there is no single job to judge by: Encode needs queued work and an idle encoder,
  // and Stop needs a running encode.
  if (!onRow) {
    Enable("EncodeJob", !encoding && queued);
    Enable("StopJob", encoding);
    Enable("Duplicate", false);
    Enable("NewJob", true);
    Enable("OpenJob", true);
    Enable("Close", false);
    return;
  }
  const LONG state = client->GetJobState(row);
  if (state <= kJobError) {
    const StateRule rule = RuleFor(state, encoding);
    Enable("EncodeJob", rule.encode);
    Enable("StopJob", rule.stop);
    Enable("Close", rule.close);
  }
  for (const char* role : {"Save", "SaveAs", "Duplicate", "OpenJob", "NewJob"}) Enable(role, true);
}

void JobTrayContextMenuActor::Chosen(const std::string& role) {
  auto* client = Client();
  if (!client) return;
  const POINT at = LastPosition();
  if (role == "OpenJob") client->OpenJob();
  if (role == "NewJob") client->NewDefaultJob();
  if (role == "Close") client->CloseJob(at.x, at.y);
  if (role == "EncodeJob") client->EncodeJob(at.x, at.y);
  if (role == "StopJob") client->StopJob(at.x, at.y);
  if (role == "Save") client->SaveJob(at.x, at.y);
  if (role == "SaveAs") client->SaveJobAs(at.x, at.y);
  if (role == "Duplicate") client->DuplicateJob(at.x, at.y);
}
