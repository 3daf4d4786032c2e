#pragma once
// Names of new jobs that must not repeat the names of the listed ones.
#include <string>
#include <vector>

#include "kestrin/JobRecord.h"

// The job file the product starts from and saves as its defaults, beside
// the installation's current folder.
inline constexpr char kDefaultJobFile[] = ".\\default.ctjf";

// The job's "name" as its SDK job holds it; empty when it has none.
std::string StoredJobName(const JobRecord& job);

// "Untitled N" for new jobs without a file, N from 1 in a product's life.
class UntitledJobNames {
 public:
  std::string Next() { return "Untitled " + std::to_string(next_++); }

 private:
  int next_ = 1;
};

// A copy of the job named `base`: base + " copy", or base + " copy N" with
// N counting from 2 while a listed job already has the name.
std::string DuplicateJobName(const std::string& base, const std::vector<std::string>& listed);

// A job opened from a file whose name is already listed: " (N)", N from 2,
// goes before the name's last "." (at the end when it has none).
std::string UniqueJobName(const std::string& name, const std::vector<std::string>& listed);
