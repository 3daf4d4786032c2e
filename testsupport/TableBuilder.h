#pragma once
// The host's component builder over a table of component classes, for a
// test's site to provide: components are built with the program's own steps.
// The builder is reached through a recording wrapper that logs each Build a
// caller asks for ("<element>: <result hex>").
#include <string>
#include <vector>

#include "building/ComponentBuilder.h"
#include "FakeObject.h"
#include "LoggingComponentBuilder.h"
#include "TableClassResolver.h"

namespace testsupport {

class TableBuilder {
 public:
  // `site`: the site of every component built (not held: the test's site
  // outlives the builds).
  explicit TableBuilder(IUnknown* site);
  TableBuilder(const TableBuilder&) = delete;
  TableBuilder& operator=(const TableBuilder&) = delete;

  void Register(const std::string& localName, TableClassResolver::Creator creator) {
    classes_.Register(localName, std::move(creator));
  }
  template <class Component>
  void Register(const std::string& localName) {
    classes_.Register<Component>(localName);
  }

  // What a site provides as its component builder.
  IComponentBuilder* Face() const { return recording_.Get(); }
  operator IUnknown*() const { return recording_; }  // NOLINT: implicit by design
  std::vector<std::string>& calls() const { return recording_->calls; }

 private:
  TableClassResolver classes_;
  FakeRef<ComponentBuilder> builder_;
  FakeRef<LoggingComponentBuilder> recording_;
};

}  // namespace testsupport
