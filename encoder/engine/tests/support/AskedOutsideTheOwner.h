#pragma once
// For as long as it lives: a question or modal run that begins while an end
// is handled, not asked by the end's owner (a road that asks on its own),
// fails the test that holds it with "asked outside the owner: <its title>".
#include <string>
#include <vector>

class AskedOutsideTheOwner {
 public:
  AskedOutsideTheOwner();
  ~AskedOutsideTheOwner();
  AskedOutsideTheOwner(const AskedOutsideTheOwner&) = delete;
  AskedOutsideTheOwner& operator=(const AskedOutsideTheOwner&) = delete;

 private:
  std::vector<std::string> texts_;
};
