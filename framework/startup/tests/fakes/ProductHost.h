#pragma once
// A fake host set up for a product: the site with the host services, layout
// services and error-report service a product reaches, each recording.
#include <initializer_list>
#include <utility>

#include "FakeApplication.h"
#include "FakeLayoutServices.h"
#include "FakeObject.h"
#include "FakeSite.h"
#include "Owned.h"
#include "RecordingErrorSink.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/PropertyList.h"

struct ProductHost {
  ProductHost();

  // A command-line options object holding the given options as texts.
  static InterfacePtr<IKSOPropertyList> Options(std::initializer_list<std::pair<const char*, const char*>> options);

  testsupport::FakeRef<testsupport::FakeSite> site = testsupport::MakeFake<testsupport::FakeSite>();
  Owned<FakeApplication> application;
  Owned<FakeLayoutFactory> layouts;
  Owned<FakeTranslationLoader> translations;
  Owned<FakeComponentBuilder> builder;
  Owned<testsupport::RecordingErrorSink> errors;
};
