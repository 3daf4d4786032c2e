#pragma once
// Channels that show or hide ("gridvisiblecondchannel") or enable or disable
// ("gridenabledcondchannel") a component of each cell by an expression over
// the row's integer fields (see Condition.h for its syntax).
//
// XML, besides GridChannel's: "field" children may carry "variable", the
// name the field has in the expression; one "conditional" child whose
// "expression" is the expression. Example:
//   <gridvisiblecondchannel componentid="busy">
//     <field name="State" table="jobs" variable="s"/>
//     <conditional expression="s == 2"/>
//   </gridvisiblecondchannel>
#include "excomponents/channels/Condition.h"
#include "excomponents/channels/GridChannel.h"
#include "interfaces/Component.h"

class ConditionalChannel : public GridChannel {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) override;

 protected:
  // Applies the truth of the expression to the target.
  virtual HRESULT ApplyTo(IOstrelComponent* target, bool on) = 0;

 private:
  HRESULT ApplyCondition(long row, const char* field, long value);

  Condition condition_;
  Condition::Variables variables_;
  RowBatch batch_;
};

class GridVisibleCondChannel final : public ConditionalChannel {
 protected:
  HRESULT ApplyTo(IOstrelComponent* target, bool on) override { return target->SetVisible(on ? TRUE : FALSE); }
};

class GridEnabledCondChannel final : public ConditionalChannel {
 protected:
  HRESULT ApplyTo(IOstrelComponent* target, bool on) override { return target->SetEnabled(on ? TRUE : FALSE); }
};
