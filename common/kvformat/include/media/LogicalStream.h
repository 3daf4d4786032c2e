#pragma once
// An MDPR chunk whose MIME type begins with "logical-": its type-specific data
// is a logical-stream record (physical streams, rule map, typed properties),
// kept parsed while in memory and serialised again when packed.
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/PropertyList.h"
#include "media/MediaProperties.h"

namespace editor {

inline constexpr HRESULT KV_E_PROPERTY_NOT_FOUND = static_cast<HRESULT>(0x80040281L);
inline constexpr HRESULT KV_E_PROPERTY_TYPE = static_cast<HRESULT>(0x80040284L);
inline constexpr HRESULT KV_E_BUFFER_TOO_SMALL = static_cast<HRESULT>(0x8004000DL);

struct LogicalStreamProperty {
  enum Type : std::uint32_t { kNumber = 0, kBuffer = 1, kText = 2 };

  std::uint32_t size = 0;
  std::uint16_t version = 0;
  std::string name;
  std::uint32_t type = kNumber;
  std::vector<std::uint8_t> value;
};

struct LogicalStreamData {
  std::uint32_t size = 12;
  std::uint16_t version = 0;
  std::vector<std::uint16_t> streamNumbers;
  std::vector<std::uint32_t> dataOffsets;  // one per physical stream
  std::vector<std::uint16_t> ruleToStream;
  std::vector<LogicalStreamProperty> properties;
};

class CKVLogicalStream : public CKVMediaProperties {
 public:
  static constexpr char kPrefix[] = "logical-";

  CKVLogicalStream() { Reset(); }
  ~CKVLogicalStream() override { Free(); }

  std::uint32_t GetSize() const override;
  HRESULT Pack(std::uint8_t* buffer, std::uint32_t length) override;
  HRESULT Unpack(const std::uint8_t* buffer, std::uint32_t length) override;
  CRefString Dump() override;
  void Reset() override;
  void Free() override;
  // Puts "logical-" in front unless the type already begins with it.
  HRESULT SetMimeType(const char* mimeType) override;

  HRESULT GetLogicalStreamData(LogicalStreamData** data);
  int GetPropertyCount() const { return static_cast<int>(record_.properties.size()); }
  const LogicalStreamProperty* GetPropertyAt(int index) const;
  const LogicalStreamProperty* FindProperty(const char* name) const;
  // Replaces the type and value of a property of that name in place, or
  // appends one. E_INVALIDARG for a name above 255 or a value above 65535 bytes.
  HRESULT SetProperty(const char* name, std::uint32_t type, const void* value, std::uint32_t length);
  HRESULT SetPropertyULONG32(const char* name, std::uint32_t value);
  // KV_E_PROPERTY_NOT_FOUND, KV_E_BUFFER_TOO_SMALL (checked before the type)
  // or KV_E_PROPERTY_TYPE.
  HRESULT GetProperty(const char* name, std::uint32_t type, std::uint32_t bufferSize, void* buffer) const;
  HRESULT GetPropertyULONG32(const char* name, std::uint32_t* value) const;
  void ClearProperties();

  // Takes the list's numbers, buffers and texts; the texts without
  // "ASMRuleBook" when `skipRuleBook`.
  HRESULT ImportProperties(IKSOPropertyList* list, int clearFirst, int skipRuleBook);
  // A new list of the record's properties, with one reference for the
  // caller; the "ASMRuleBook" text is never handed out.
  HRESULT ExportProperties(IKSOPropertyList** list) const;

  // Physical streams of the record.
  void SetPhysicalStreams(std::vector<std::uint16_t> numbers, std::vector<std::uint32_t> offsets);
  void SetRules(std::vector<std::uint16_t> ruleToStream) { record_.ruleToStream = std::move(ruleToStream); UpdateRecordSize(); }

 private:
  void UpdateRecordSize();
  std::vector<std::uint8_t> SerialiseRecord() const;
  HRESULT ParseRecord(const std::vector<std::uint8_t>& data);

  LogicalStreamData record_;
};

}  // namespace editor
