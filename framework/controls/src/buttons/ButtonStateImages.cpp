#include "controls/buttons/ButtonStateImages.h"

#include <cstring>

long* ButtonStateImages::Field(const char* name) {
  if (!name) return nullptr;
  static constexpr struct {
    const char* name;
    long ButtonStateImages::*field;
  } kImages[] = {{"enabledimg", &ButtonStateImages::enabled},
                 {"depressedimg", &ButtonStateImages::depressed},
                 {"mouseoverimg", &ButtonStateImages::mouseOver},
                 {"disabledimg", &ButtonStateImages::disabled}};
  for (const auto& entry : kImages) {
    if (std::strcmp(name, entry.name) == 0) return &(this->*entry.field);
  }
  return nullptr;
}
