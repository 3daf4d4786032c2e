// The product's calls into the statistics managers: the window manager hears
// of every selection, the visualisation manager of the selected job's
// encoder job and of the start and end of its runs. GUI thread only.
#include "engine/KestrinProduct.h"
#include "kestrin/StatisticsManagerFaces.h"

void CKestrinProduct::StartStatistics() {
  auto visualization =
      managers_.Get<IKestrinStatisticsVisualizationManager>(ManagerSlot::kStatisticsVisualization);
  if (visualization.IsSet()) visualization->Start();
}

void CKestrinProduct::StopStatistics() {
  auto visualization =
      managers_.Get<IKestrinStatisticsVisualizationManager>(ManagerSlot::kStatisticsVisualization);
  if (visualization.IsSet()) visualization->Stop();
}

void CKestrinProduct::ShowStatisticsSelection(JobRecord* left, LONG count, JobRecord* single) {
  auto visualization =
      managers_.Get<IKestrinStatisticsVisualizationManager>(ManagerSlot::kStatisticsVisualization);
  if (visualization.IsSet() && queue_.StateOf(left) == kJobEncoding) {
    visualization->Stop();
    visualization->ReleaseEncodingJob();
  }
  auto window = managers_.Get<IKestrinStatisticsWindowManager>(ManagerSlot::kStatistics);
  if (window.IsSet()) window->JobSelectionChanged(count, single);
  if (!visualization.IsSet() || !single) return;
  // The encoder job first: the start fills the list from it.
  visualization->SetEncodingJob(single->sdkJob.Get());
  if (queue_.StateOf(single) == kJobEncoding) visualization->Start();
}
