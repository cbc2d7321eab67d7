#pragma once
// Writes a run to a folder: <strategy>-<ads>.csv (one row per sample) and <strategy>-<ads>.json
// (the run's settings, its summary figures, the samples with their per-farm detail and the events),
// which the balance report reads.
#include <string>

struct SimRunResult;
struct RunSummary;

class SeriesWriter {
 public:
  // Returns false (with the reason in *error) when a file cannot be written.
  static bool Write(const std::string& dir, const SimRunResult& run, const RunSummary& summary, std::string* error);
  static std::string BaseName(const SimRunResult& run);
};
