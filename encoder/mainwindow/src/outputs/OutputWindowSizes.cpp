/*
 * Keeps three copies of the output size in step: the members, the texts of editWidth and
 * editHeight, and outputWidth and outputHeight in the outputs bag. An input's size arrives through
 * SetInputSize and ApplyInputSize, which read the bag; a typed or spun size is moved into the
 * limits by FitWidth or FitHeight and then written by StoreWidth or StoreHeight, which tell the
 * product. In the bag two zeros mean no resizing, and a zero height beside a width means that the
 * height follows the input's proportions. Writes to the controls run under Loading, which holds
 * loading_ true meanwhile.
 */
#include "mainwindow/OutputWindowManager.h"

#include <cstdlib>

#include "foundation/EncodingSettings.h"
#include "kestrin/Beep.h"
#include "kestrin/RoleNames.h"
#include "outputs/OutputWindowParts.h"

namespace {

// The size fields' warning, MessageBeep's type 1.
void Beep() { ActorBeep(1); }

ULONG Clamp(ULONG value, ULONG low, ULONG high) { return value < low ? low : value > high ? high : value; }

}  // namespace

// --- The input and output sizes

HRESULT OutputWindowManager::SetInputSize(LONG width, LONG height, LONG video, LONG input) {
  // An unchanged input is not applied again, which keeps the current output size. With both flags
  // 0 the call goes on, so that the output size is cleared.
  if ((video || input) && static_cast<ULONG>(width) == inputWidth_ && static_cast<ULONG>(height) == inputHeight_ &&
      (video != 0) == inputVideo_ && (input != 0) == inputFlag_) {
    return S_OK;
  }
  // Cleared first because ApplyInputSize leaves the output size alone when the input has no usable
  // video.
  outputWidth_ = outputHeight_ = 0;
  ApplyInputSize(width, height, video, input);
  return S_OK;
}

HRESULT OutputWindowManager::ResetOutputSize() {
  if (outputs_.IsSet()) {
    outputs_->SetUInt32("outputHeight", 0);
    outputs_->SetUInt32("outputWidth", 0);
  }
  inputWidth_ = inputHeight_ = outputWidth_ = outputHeight_ = 0;
  inputVideo_ = inputFlag_ = false;
  // Holds loading_ true while the toggle is written, so the write can be told from the user's own
  // click.
  Loading loading(loading_);
  controls_.SetToggle("checkResize", false);
  return S_OK;
}

bool OutputWindowManager::VideoSizeUsable() const {
  return inputVideo_ && Outputs() && IsVideoEnabled(Outputs()) != 0;
}

void OutputWindowManager::ApplyInputSize(LONG width, LONG height, LONG video, LONG input) {
  // A negative side counts as 0, and the cast to unsigned comes after that test so that it cannot
  // turn into a huge size.
  inputWidth_ = TruncateToMultipleOf4(static_cast<ULONG>(width > 0 ? width : 0));
  inputHeight_ = TruncateToMultipleOf4(static_cast<ULONG>(height > 0 ? height : 0));
  inputVideo_ = video != 0;
  inputFlag_ = input != 0;
  bool resize = false;
  if ((inputVideo_ && inputWidth_ && inputHeight_) || inputFlag_) {
    if (VideoSizeUsable()) {
      const ULONG storedWidth = output_window::UIntOf(Outputs(), "outputWidth");
      const ULONG storedHeight = output_window::UIntOf(Outputs(), "outputHeight");
      resize = storedWidth || storedHeight;
      // Nothing stored: the output takes the input's size and checkResize is shown off.
      if (!storedWidth && !storedHeight) {
        outputWidth_ = inputWidth_;
        outputHeight_ = inputHeight_;
      } else if (!storedHeight) {
        // A zero height follows the width: 1280 x 0 with an input of 1920 x 1080 gives a height of
        // 720.
        maintain_ = true;
        outputWidth_ = storedWidth;
        outputHeight_ = ScaleByRatioRound4(storedWidth, inputWidth_, inputHeight_);
      } else if (!storedWidth) {
        maintain_ = true;
        outputHeight_ = storedHeight;
        outputWidth_ = ScaleByInverseRatioRound4(storedHeight, inputWidth_, inputHeight_);
        // The bag is turned to the form led by the width, with the height left at 0, so the next
        // read takes the branch above. The members still show both sides.
        Outputs()->SetUInt32("outputWidth", outputWidth_);
        Outputs()->SetUInt32("outputHeight", 0);
      } else {
        // Two stored sides were chosen independently, so the proportions are not enforced on them.
        maintain_ = false;
        outputWidth_ = storedWidth;
        outputHeight_ = storedHeight;
      }
    } else {
      // With zero input sides the Fit and Store methods skip the proportions and never scale by an
      // unusable input.
      inputWidth_ = inputHeight_ = 0;
    }
  } else {
    outputWidth_ = outputHeight_ = 0;
  }
  {
    Loading loading(loading_);
    controls_.SetToggle("checkMaintainAR", maintain_);
    controls_.SetToggle("checkResize", resize);
    ShowSize();
  }
  RefreshEnabling();
}

// Remembers the texts as well as showing them, because SizeTyped puts the last one back when a
// field is left empty. Callers hold a Loading around it.
void OutputWindowManager::ShowSize() {
  lastWidthText_ = std::to_string(outputWidth_);
  lastHeightText_ = std::to_string(outputHeight_);
  controls_.SetEditText("editWidth", lastWidthText_);
  controls_.SetEditText("editHeight", lastHeightText_);
}

// The limits apply to both sides: a width whose implied height falls
// outside them is moved to the nearest width on the grid of 4 whose height
// fits.
bool OutputWindowManager::FitWidth(ULONG& width) const {
  // Kept for the comparison at the end: true tells the caller that the value was moved, be it only
  // by rounding to 4.
  const ULONG asked = width;
  width = Clamp(RoundToMultipleOf4(width), kSmallestSide, kLargestSide);
  if (maintain_ && inputWidth_ && inputHeight_) {
    const ULONG height = ScaleByRatioRound4(width, inputWidth_, inputHeight_);
    if (height >= kSmallestSide && height <= kLargestSide) {
      // At a limit, rounding can give an allowed height to a width that does not map back from it.
      // Such a width goes one step of 4 inwards: up at the smallest height, down at the largest.
      if (ScaleByInverseRatioRound4(height, inputWidth_, inputHeight_) != width) {
        if (height == kSmallestSide) width += 4;
        if (height == kLargestSide) width -= 4;
      }
    } else {
      const bool low = height < kSmallestSide;
      const ULONG limit = ScaleByInverseRatioRound4(low ? kSmallestSide : kLargestSide, inputWidth_, inputHeight_);
      // A width short of the limit is moved onto it. One that is already at or beyond it, and
      // still gives a height outside, was let down by rounding and goes one step of 4 further in
      // the same direction.
      width = width < limit ? (low ? limit : limit - 4) : (low ? limit + 4 : limit);
    }
  }
  return width != asked;
}

// Mirrors FitWidth with the two scalings exchanged: the height is moved until the width it implies
// fits the limits.
bool OutputWindowManager::FitHeight(ULONG& height) const {
  const ULONG asked = height;
  height = Clamp(RoundToMultipleOf4(height), kSmallestSide, kLargestSide);
  if (maintain_ && inputWidth_ && inputHeight_) {
    const ULONG width = ScaleByInverseRatioRound4(height, inputWidth_, inputHeight_);
    if (width >= kSmallestSide && width <= kLargestSide) {
      if (ScaleByRatioRound4(width, inputWidth_, inputHeight_) != height) {
        if (width == kSmallestSide) height += 4;
        if (width == kLargestSide) height -= 4;
      }
    } else {
      const bool low = width < kSmallestSide;
      const ULONG limit = ScaleByRatioRound4(low ? kSmallestSide : kLargestSide, inputWidth_, inputHeight_);
      height = height < limit ? (low ? limit : limit - 4) : (low ? limit + 4 : limit);
    }
  }
  return height != asked;
}

void OutputWindowManager::SetWidth(ULONG asked) {
  ULONG width = asked;
  // The beep tells the user of a correction; the corrected value is stored all the same.
  if (FitWidth(width)) Beep();
  StoreWidth(width);
}

void OutputWindowManager::SetHeight(ULONG asked) {
  ULONG height = asked;
  if (FitHeight(height)) Beep();
  StoreHeight(height);
}

// Expects a width already passed through FitWidth. While the proportions are kept, the implied
// height goes to the member and the field but not to the bag, where 0 stands for it.
void OutputWindowManager::StoreWidth(ULONG width) {
  Loading loading(loading_);
  outputWidth_ = width;
  lastWidthText_ = std::to_string(width);
  controls_.SetEditText("editWidth", lastWidthText_);
  if (ITypedPropertyBag* outputs = Outputs()) outputs->SetUInt32("outputWidth", width);
  if (maintain_ && inputWidth_ && inputHeight_) {
    outputHeight_ = Clamp(ScaleByRatioRound4(width, inputWidth_, inputHeight_), kSmallestSide, kLargestSide);
    lastHeightText_ = std::to_string(outputHeight_);
    controls_.SetEditText("editHeight", lastHeightText_);
  }
  SizeStored();
}

void OutputWindowManager::StoreHeight(ULONG height) {
  Loading loading(loading_);
  outputHeight_ = height;
  lastHeightText_ = std::to_string(height);
  controls_.SetEditText("editHeight", lastHeightText_);
  ITypedPropertyBag* outputs = Outputs();
  if (maintain_ && inputWidth_ && inputHeight_) {
    outputWidth_ = Clamp(ScaleByInverseRatioRound4(height, inputWidth_, inputHeight_), kSmallestSide, kLargestSide);
    lastWidthText_ = std::to_string(outputWidth_);
    controls_.SetEditText("editWidth", lastWidthText_);
    if (outputs) {
      // The bag is led by the width here too: a height of 720 with an input of 1920 x 1080 is
      // stored as 1280 x 0.
      outputs->SetUInt32("outputHeight", 0);
      outputs->SetUInt32("outputWidth", outputWidth_);
    }
  } else if (outputs) {
    outputs->SetUInt32("outputHeight", height);
  }
  SizeStored();
}

void OutputWindowManager::SizeStored() {
  if (product_.IsSet()) {
    product_->JobOutputsChanged(static_cast<LONG>(outputWidth_), static_cast<LONG>(outputHeight_),
                                static_cast<LONG>(inputWidth_), static_cast<LONG>(inputHeight_));
  }
}

void OutputWindowManager::Spin(const char* role, bool up) {
  const bool width = IsRole(role, "spinWidth");
  const char* edit = width ? "editWidth" : "editHeight";
  // Counts from the text in the field, which may differ from the stored size. Text that is no
  // number counts as 0.
  const long current = std::atol(controls_.EditText(edit).c_str());
  const long stepped = current + (up ? 4 : -4);
  // Held at 0 before the cast: a step down from 2 gives -2, which would wrap to a huge unsigned
  // value.
  ULONG value = static_cast<ULONG>(stepped > 0 ? stepped : 0);
  // The spinner's step is checked as a typed value would be; a step that
  // cannot be taken only beeps.
  if (width ? FitWidth(value) : FitHeight(value)) Beep();
  if (static_cast<long>(value) != current) width ? StoreWidth(value) : StoreHeight(value);
}

void OutputWindowManager::SizeTyped(const std::string& role, std::string text) {
  const bool width = role == "editWidth";
  std::string& last = width ? lastWidthText_ : lastHeightText_;
  if (text.empty()) {
    text = last;
    Beep();
    Loading loading(loading_);
    controls_.SetEditText(role.c_str(), text);
  }
  // Text that is no number gives 0 and a negative number is raised to 0; the Fit methods then
  // bring it up into the limits with a beep.
  const long value = std::atol(text.c_str());
  const ULONG asked = static_cast<ULONG>(value > 0 ? value : 0);
  width ? SetWidth(asked) : SetHeight(asked);
}

void OutputWindowManager::ResizeSwitched(bool on) {
  ITypedPropertyBag* outputs = Outputs();
  if (on) {
    if (outputs) {
      outputs->SetUInt32("outputWidth", outputWidth_);
      if (controls_.ToggleOn("checkMaintainAR")) outputs->SetUInt32("outputHeight", 0);
    }
    RefreshEnabling();
    if (product_.IsSet()) {
      product_->JobOutputsChanged(static_cast<LONG>(outputWidth_), static_cast<LONG>(outputHeight_),
                                  static_cast<LONG>(inputWidth_), static_cast<LONG>(inputHeight_));
    }
    return;
  }
  // Two zeros in the bag are what ApplyInputSize reads as no resizing.
  if (outputs) {
    outputs->SetUInt32("outputWidth", 0);
    outputs->SetUInt32("outputHeight", 0);
  }
  // Switching off also brings back the defaults, so the next switching on starts from the input's
  // size with its proportions kept.
  maintain_ = true;
  outputWidth_ = inputWidth_;
  outputHeight_ = inputHeight_;
  {
    Loading loading(loading_);
    controls_.SetToggle("checkMaintainAR", true);
    controls_.SetToggle("checkHQResize", true);
    ShowSize();
  }
  RefreshEnabling();
  SizeStored();
}

void OutputWindowManager::MaintainSwitched(bool on) {
  maintain_ = on;
  ITypedPropertyBag* outputs = Outputs();
  // While resizing is off the bag must keep its two zeros, so only maintain_ changes.
  if (controls_.ToggleOn("checkResize")) {
    if (on) {
      if (outputs) outputs->SetUInt32("outputHeight", 0);
      // Sends the present width through the fitting again, which derives the height anew and may
      // beep if the width has to move.
      SetWidth(outputWidth_);
    } else if (outputs) {
      // Storing the height beside the width makes the two independent when the bag is next read.
      outputs->SetUInt32("outputHeight", outputHeight_);
    }
  }
  if (product_.IsSet()) product_->JobSettingsChangedOnceMore();
}
