// Every class row of the shipped plug-in DLLs, as the host reads their
// tables, against the class ids and element names written out in full: an
// id typed wrong in a header cannot agree here with a copy built from the
// same constant.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "TestStage.h"

using hosttest::RecordedReports;

namespace {

// A row is matched as a whole, name and id together, so neither field has to be unique. The names
// popupwindow, window and dialog share {3978E262-B315-11D3-8802-00902790299C}, and WindowActor
// stands twice among the rows of stag3290.dll with the same id both times.
struct Row {
  // The name is compared with its case, so "dragactor" and "DragActor" would count as different
  // rows even where element lookup is more lenient.
  const char* name;  // the element name; "" for a class made by class id only
  // This has to be written as StringFromGUID2 writes an id, with braces, hyphens and upper-case
  // hex digits. The comparison is of plain text, so the same id in lower case would not match.
  const char* classId;
};

struct DllTable {
  // This is looked up among the FileName() values of the loaded libraries, so it is the bare file
  // name without a folder, in the same case.
  const char* file;
  // The order is part of the check because the search only moves forward. A row put at the end of
  // the list, when the DLL has it in the middle, would still be found, but the rows the DLL has
  // after it would then be searched for past the end and reported.
  std::vector<Row> rows;  // in table order
};

// A DLL listed here must be among the libraries the host loads, or the test stops at its count
// check. The reverse is not checked: a loaded library without an entry here is not compared with
// anything.
const DllTable kTables[] = {
    {"ostp3201.dll", {{"", "{9D8D9EC1-C46B-11D3-8802-00902790299C}"}}},
    {"osta3201.dll",
        {
         {"CloseActor", "{903C86ED-DA7A-11D3-94EE-00D0B7103550}"},
         {"VYNMinimizeActor", "{5A5E5B5D-D3E2-4934-8E54-1F9ACD561182}"},
         {"VYNMaximizeActor", "{91D04CBB-6C67-48C1-AE85-937FEDB07FCA}"},
         {"dragactor", "{18B6836B-9914-4D8A-AE4D-73BEDAD89687}"},
         {"", "{B9167418-C2BD-4378-AA0C-34B3FB6A45DD}"},
         {"SkinSwitchActor", "{71C24101-6637-4B1B-94D5-56ED7A692050}"},
         {"", "{D0BC68C0-09B9-11D4-950B-00D0B71031B2}"},
         {"PageControlActor", "{7D06C770-2D71-11D4-82D2-00D0B772F29D}"},
         {"PageControlManager", "{B013EAD0-2FC8-11D4-82D3-00D0B772F29D}"},
         {"", "{5F445D50-3B42-11D4-9577-0090276215EE}"},
        }},
    {"ostc3201.dll",
        {
         {"", "{957CBDC0-745B-11D4-9519-00D0B71031B2}"},
         {"drawingarea", "{A224CE71-01DE-11D4-9516-00D0B7141689}"},
         {"statictext", "{11EE6500-B350-11D3-8812-0090277537FA}"},
         {"staticimage", "{82E6E603-25A5-4380-8FE4-02BD949B92D5}"},
         {"groupbox", "{45DDCC50-B4D3-11D3-94FA-00D0B71031B2}"},
         {"pushbutton", "{732E9BF1-B736-11D3-8802-00902790299C}"},
         {"togglebutton", "{ED805E40-EE3B-11D3-950C-00D0B7141689}"},
         {"checkbox", "{ED805E40-EE3B-11D3-950C-00D0B7141689}"},
         {"radiobutton", "{ED805E41-EE3B-11D3-950C-00D0B7141689}"},
         {"radiobox", "{ED805E41-EE3B-11D3-950C-00D0B7141689}"},
         {"menubutton", "{ED527C89-20B4-4B1C-8DAA-D18DB61DB094}"},
         {"edittext", "{49A094C1-BCA1-11D3-94E6-00D0B7141689}"},
         {"progressbar", "{CA87FD88-6137-4262-8F2C-6AC35EACCD94}"},
         {"scrollbar", "{4D65BEE0-6C99-11D4-9518-00D0B71031B2}"},
         {"slider", "{A1DCB930-E0E3-11D3-9500-00D0B7141689}"},
         {"listbox", "{25FAA590-72DA-11D4-8311-00D0B772F29D}"},
         {"proportionallayout", "{6EEF4660-C48A-11D4-82DF-00D0B74C2D25}"},
         {"lockablelayout", "{6459F503-4F82-45A7-BC65-7B45E3503D1D}"},
         {"staticlayout", "{D68A9951-0435-11D4-9509-00D0B71031B2}"},
         {"verticallayout", "{7F065988-B872-4131-AFA1-B7D56BEF73FB}"},
         {"horizontallayout", "{628A21E1-A6F6-4434-BEDC-690710FBBB36}"},
         {"spacer", "{A7525B6E-EC3A-40BD-A9C0-46043706EA99}"},
         {"draghandle", "{4FE5C3C0-3FAA-4BB7-90A9-885D4EB537DC}"},
         {"tablelayout", "{4FD462A1-D238-491E-845F-A8041CAF3EBA}"},
         {"tablerow", "{210FAF2C-F180-4288-9002-7C48D8F17286}"},
         {"tablecell", "{BB7E3747-5020-4822-BBC2-24BFDA94D60B}"},
         {"windowbutton", "{C2DEF91D-68CE-4319-B61D-B450C44F65FB}"},
         {"", "{C42E59CA-8AF4-4857-8E50-C193BE95E95F}"},
         {"imageframe", "{4EB8B47B-F2C7-40D4-A44F-4597D90554F8}"},
         {"", "{B9A3162D-0323-4B32-8859-86190C08127F}"},
         {"roundedrectframe", "{6B1C003D-5448-4E45-AD86-CF879DEEB44F}"},
         {"popupwindow", "{3978E262-B315-11D3-8802-00902790299C}"},
         {"window", "{3978E262-B315-11D3-8802-00902790299C}"},
         {"dialog", "{3978E262-B315-11D3-8802-00902790299C}"},
         {"nativegroupbox", "{532E7880-EEE6-11D3-950C-00D0B7141689}"},
         {"nativepushbutton", "{60B63BE0-CD12-11D3-94E8-00D0B7141689}"},
         {"nativetogglebutton", "{ED805E42-EE3B-11D3-950C-00D0B7141689}"},
         {"nativecheckbox", "{ED805E42-EE3B-11D3-950C-00D0B7141689}"},
         {"nativeradiobutton", "{ED805E43-EE3B-11D3-950C-00D0B7141689}"},
         {"nativemenubutton", "{0A174270-4C14-11D4-82F7-00D0B772F29D}"},
         {"nativestatictext", "{0F3EB1F1-D360-11D3-94E9-00D0B7141689}"},
         {"nativeedittext", "{4C3CB890-D28E-11D3-94E8-00D0B7141689}"},
         {"nativelistbox", "{1C56FC20-D037-11D3-94E8-00D0B7141689}"},
         {"nativecombobox", "{5533E0F0-D361-11D3-94E9-00D0B7141689}"},
         {"nativedropdownlist", "{03EC1870-6A4C-11D4-830F-00D0B772F29D}"},
         {"nativeprogressbar", "{B1698120-EF1B-11D3-950C-00D0B7141689}"},
         {"nativescrollbar", "{55C35040-EFD5-11D3-950C-00D0B7141689}"},
         {"nativeslider", "{7DA2A490-EFDF-11D3-950C-00D0B7141689}"},
         {"nativespinner", "{7DA2A492-EFDF-11D3-950C-00D0B7141689}"},
         {"menu", "{BE36BE50-41FC-11D4-82E1-00D0B772F29D}"},
         {"menubar", "{3A56A710-41EE-11D4-82E1-00D0B772F29D}"},
         {"popupmenu", "{3A56A711-41EE-11D4-82E1-00D0B772F29D}"},
         {"contextmenu", "{3A56A711-41EE-11D4-82E1-00D0B772F29D}"},
         {"menugroup", "{F5B36F80-41EE-11D4-82E1-00D0B772F29D}"},
         {"menuitem", "{3A56A712-41EE-11D4-82E1-00D0B772F29D}"},
         {"menutoggleitem", "{3A56A713-41EE-11D4-82E1-00D0B772F29D}"},
         {"menuradioitem", "{3A56A714-41EE-11D4-82E1-00D0B772F29D}"},
         {"menuseparator", "{E6903C00-41EE-11D4-82E1-00D0B772F29D}"},
         {"", "{5FEEAA79-5F42-49F4-9399-358E3C0A75F7}"},
         {"", "{528B3689-A2C1-428E-8D9C-6E7F46DF9A92}"},
         {"nativeuiplaceholder", "{1279F96A-0665-436F-BBB1-05492E8026D0}"},
        }},
    {"stag3290.dll",
        {
         {"ListboxActor", "{F1A8AD6C-3098-41CD-B519-D09C8E793008}"},
         {"DropListActor", "{68AF29FA-8EE6-4E7B-8278-DED8A1FACCE0}"},
         {"ButtonActor", "{B4FDEC37-6810-4F61-A8C1-976800D0B523}"},
         {"SpinnerActor", "{D289E8AD-49F5-4F62-833E-705FD2FACE58}"},
         {"FilePrefActor", "{A420624C-CDBB-42C4-AE6E-CB710F7CF36A}"},
         {"GenPrefActor", "{005D6AFA-ED22-4EBB-8EFF-21462AC5AC69}"},
         {"LogPrefActor", "{CA3EA352-176B-4E9D-9A86-9ECCF35AE022}"},
         {"EncodeControlsActor", "{E5E7C247-5A9B-11D5-935E-00D0B749DE42}"},
         {"ProductActor", "{E5E7C244-5A9B-11D5-935E-00D0B749DE42}"},
         {"ResizingContextMenuActor", "{8BD05761-6C20-11D5-9364-00D0B749DE42}"},
         {"OutputTrayActor", "{33E710F1-7178-11D5-9364-00D0B749DE42}"},
         {"OutputTrayContextMenuActor", "{33E710F2-7178-11D5-9364-00D0B749DE42}"},
         {"MediaPreviewContextMenuActor", "{7DB5FE56-A224-4414-AFE3-B9EE84E2BC1E}"},
         {"ViewMenuActor", "{C08CA831-7281-11D5-9364-00D0B749DE42}"},
         {"LogMessageGridActor", "{A81CFC64-73EA-11D5-9365-00D0B749DE42}"},
         {"CloseWindowActor", "{1BFD2C91-7417-11D5-9365-00D0B749DE42}"},
         {"WindowActor", "{2A50CC83-CF83-465B-A248-5B38F2CA4139}"},
         {"CheckBoxActor", "{7B38BE41-7485-11D5-9365-00D0B749DE42}"},
         {"AudienceTemplateGridActor", "{DCAD8338-CD58-408B-A7F6-E25B4D215E89}"},
         {"StatisticsGridActor", "{B322FA95-D85E-4EA0-85F1-58557EC9A01D}"},
         {"JobTrayActor", "{95CF6515-7651-11D5-9365-00D0B749DE42}"},
         {"AudioCaptureDeviceDropListActor", "{A2EC5EF8-853E-11D5-9366-00D0B749DE42}"},
         {"BasicWindowActor", "{A2EC5EF9-853E-11D5-9366-00D0B749DE42}"},
         {"WindowActor", "{2A50CC83-CF83-465B-A248-5B38F2CA4139}"},
         {"VideoCaptureDeviceDropListActor", "{A2EC5EFB-853E-11D5-9366-00D0B749DE42}"},
         {"EditTextActor", "{A2EC5EFE-853E-11D5-9366-00D0B749DE42}"},
         {"StaticTextActor", "{138032D8-2308-4326-B981-229690B04728}"},
         {"JobTrayContextMenuActor", "{B3E95654-9016-11D5-936F-00D0B749DE42}"},
         {"KestFileMenuActor", "{B7EBFFA1-9E3D-11D5-9374-00D0B749DE42}"},
         {"VideoWindowActor", "{F1439E1F-4CE9-4715-B6FD-C4BB80DE294F}"},
         {"RadioButtonActor", "{A9D13B93-B45D-11D5-9378-00D0B749DE42}"},
         {"eqlockablelayout", "{A5DEA5C1-B5E6-11D5-9378-00D0B749DE42}"},
         {"AudioLevelMeter", "{10972501-B17F-11D5-A6BC-00D0B70779FA}"},
         {"AudioLevelClipIndicator", "{0B9B3DC1-B5EC-11D5-A6BC-00D0B70779FA}"},
         {"AudioLevelMurmurIndicator", "{0B9B3DC2-B5EC-11D5-A6BC-00D0B70779FA}"},
         {"AudioLevelScaleDisplay", "{0B9B3DC3-B5EC-11D5-A6BC-00D0B70779FA}"},
         {"AudioLevelActor", "{2A2EFDE4-B394-11D5-A6BC-00D0B70779FA}"},
         {"SliderActor", "{920F1743-BBAB-11D5-A6BD-00D0B70779FA}"},
         {"ScrollbarActor", "{72F7BEF8-D158-11D5-A6C2-00D0B70779FA}"},
         {"DoubleScrollerActor", "{72F7BEF4-D158-11D5-A6C2-00D0B70779FA}"},
         {"TruncatingStaticText", "{F732D7D1-B913-11D5-9379-00D0B749DE42}"},
         {"MenuActor", "{772E1AA3-BAA3-11D5-937A-00D0B749DE42}"},
         {"SingleMenuActor", "{59460033-54C2-4CD2-B05F-53BEED787C07}"},
         {"StaticImageActor", "{ABACBF91-C516-11D5-9382-00D0B749DE42}"},
         {"UrlButtonActor", "{3BF32332-CCCC-11D5-9386-00D0B749DE42}"},
         {"LogFuncAreaFilterGridActor", "{7E9220EF-9062-48AC-B6C6-1F34E9BD7278}"},
         {"LogReceiver", "{DA0131BB-3EA6-43F1-8CC8-B39B9180C152}"},
         {"MediaWindowActor", "{72035B7D-9467-4F59-AE6A-140C98E609DE}"},
         {"BasicComponentActor", "{BAC5D3B5-3357-4200-ADA6-6052C3688673}"},
         {"GridColumnTracker", "{3DEE9125-2A07-4231-859E-66E4CB3B8B3B}"},
         {"ProgressBarActor", "{C69C1C29-F181-4367-9C9D-72F960159E98}"},
         {"", "{E5E7C246-5A9B-11D5-935E-00D0B749DE42}"},
         {"", "{955C2150-B289-463D-8B08-F9E5A72D48A5}"},
         {"", "{FA082161-BB84-11D5-A6BD-00D0B70779FA}"},
         {"", "{76949634-C6B9-11D5-A6BF-00D0B70779FA}"},
         {"", "{1827DB21-CFF0-11D5-A6C2-00D0B70779FA}"},
         {"", "{AB4BE75F-7BB4-46B6-9953-5F72EC2C4F23}"},
         {"", "{BBB549CE-430B-4BB8-A187-C846C0CFB13A}"},
         {"", "{696DA9B1-83DD-41BE-B804-07341491F3B6}"},
         {"", "{4F59D6A2-54CD-494A-92D5-0D5FBC446693}"},
         {"", "{2D575E4F-94E3-4A65-8B38-CD3075180F4E}"},
         {"", "{67C8277B-C6F6-45C4-88A7-C9D6A283E28E}"},
         {"", "{BB9A2051-71A5-11D5-9364-00D0B749DE42}"},
         {"", "{A81CFC62-73EA-11D5-9365-00D0B749DE42}"},
         {"", "{A2EC5EF7-853E-11D5-9366-00D0B749DE42}"},
         {"", "{7D821E53-ABBA-11D5-9374-00D0B749DE42}"},
         {"", "{B6185A85-B230-11D5-A6BC-00D0B70779FA}"},
         {"", "{1827DB22-CFF0-11D5-A6C2-00D0B70779FA}"},
         {"", "{CA9A8EC1-BAC4-11D5-937B-00D0B749DE42}"},
         {"", "{99E17781-C01F-11D5-9381-00D0B749DE42}"},
         {"", "{13F26862-C673-11D5-9382-00D0B749DE42}"},
         {"", "{47BADCA2-CA39-11D5-9384-00D0B749DE42}"},
         {"", "{26B59FF3-E488-11D5-9390-00D0B749DE42}"},
        }},
    {"dnsf3290.dll", {{"qm-prefilter-videonoisereduction", "{917360D9-B34D-40FA-ADA9-EB5A8DBC58F4}"}}},
    {"ostx3201.dll",
     {
         {"scrollablearea", "{3BEDCF56-7BDA-4A2B-90D4-EA8FA57EF080}"},
         {"grid", "{9B2F1829-0FCF-4C82-80B8-1954A4ECBA20}"},
         {"gridcolumn", "{66C03AA4-8FD6-42B1-8E51-68F43144DB26}"},
         {"subgridcolumn", "{9307A5E7-8611-4E1F-B677-C249FC6BFA80}"},
         {"gridheaderbutton", "{5A746831-7C9E-11D5-9365-00D0B749DE42}"},
         {"gridtextfieldchannel", "{67B3B5A8-855A-40BF-AADD-68112D1ADD84}"},
         {"gridedittextfieldchannel", "{01BD93FF-42E6-43B7-B011-981AC33C23CB}"},
         {"gridrangecontrolchannel", "{58E2234D-6DA2-446C-B21D-31E9F91EF378}"},
         {"gridtextpercentchannel", "{06CB2068-3650-4B9D-8EE0-CF41EC8A4DA3}"},
         {"gridtextenumchannel", "{A7E63317-3789-4C69-9946-85A6D74598EB}"},
         {"gridimageenumchannel", "{596643FF-E557-4784-8E21-314D1C3F5C2B}"},
         {"gridtextfilesizechannel", "{C2F2DD86-6105-49C8-9ABC-8BA72BE0DC0A}"},
         {"gridvisiblecondchannel", "{6E860F1F-B9D4-4412-BE48-A0077D7E830A}"},
         {"gridenabledcondchannel", "{ACA923C3-68E9-4F83-9034-E3140BC221D7}"},
         {"gridtextcliplengthchannel", "{316CE8C7-AC21-4E41-8623-27BA24A710FC}"},
         {"toasterwindow", "{9CA2285A-1AA2-421F-8F09-20F9E539B829}"},
         {"listcontrol", "{5F28DF50-A549-11D4-95C8-0090276215EE}"},
         {"listentry", "{8B269F60-A944-11D4-95CC-0090276215EE}"},
         {"listarea", "{521F6450-AC5D-11D4-95D2-0090276215EE}"},
         {"spinneredittext", "{91BFECB2-29DE-496B-A950-9257770A3E74}"},
         {"containerarea", "{14A84D10-036D-11D5-932A-0002B307F1E3}"},
         {"", "{982CEC02-2044-11D4-ADDB-00D0B70776DD}"},
         {"nativechecklistbox", "{83492481-0FDD-11D4-9523-00D0B7141689}"},
         {"nativetreecontrol", "{43BB4860-F06F-11D3-950C-00D0B7141689}"},
         {"nativetabcontrol", "{5AC09062-4124-475A-8E7B-AFED6AA7058F}"},
         {"nativeheadercontrol", "{E9AC8920-F178-11D3-950D-00D0B7141689}"},
         {"nativehtmlwindow", "{7A63E060-F9DD-11D3-950E-00D0B7141689}"},
     }},
    {"equi3290.dll",
     {
         {"videowindow", "{00003757-0901-11D1-8B06-00A024406D59}"},
         {"", "{55879820-0B7E-4D2B-9DF1-A60A4C0DB016}"},
         {"eqedittext", "{651E5293-27C0-419E-9C65-E7D6F3BA876D}"},
         {"maskededittext", "{31C04265-7793-467A-8896-9FA72C78482D}"},
         {"palette", "{74D344C3-ED6A-4C94-8C15-C17ED5BAA25F}"},
         {"", "{18D0CFDD-BC34-495D-9674-05881E79315F}"},
         {"", "{826E5EB9-7BBF-4B75-9CFA-178A3CBB8531}"},
     }},
    {"kest3290.dll", {{"", "{FFB48152-F316-11D4-9344-00D0B749DE42}"}}},
};

// Turns a binary id into the spelling used in the tables, so that a row can be compared, and
// printed on failure, as one string.
std::string IdText(const CLSID& id) {
  // The text of an id takes 38 characters and a terminating null, 39 in all, so 40 is enough. The
  // zero fill means that a conversion which wrote nothing would give an empty string and not stray
  // characters.
  wchar_t wide[40] = {};
  StringFromGUID2(id, wide, 40);
  // Copying wide characters one by one into narrow ones loses nothing here, as the text consists
  // of hex digits, hyphens and braces, all of them ASCII.
  return std::string(wide, wide + wcslen(wide));
}

}  // namespace

// The DLLs are loaded by a real host, so the rows compared are the ones PluginLibrary holds after
// its own reading of each DLL. The rows of the DLL drive the comparison: each must be found in the
// written table, while a written row that the DLL does not have is passed over without a failure.
TEST(PluginClassIds, EveryRowOfEveryDllHasTheIdItsClassIsKnownBy) {
  // Declared before the host, so it is destroyed after it and is still there while the host shuts
  // down.
  RecordedReports reports;
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  std::string error;
  // The two numbers after each stem return as the last two digits of the file name: "ostp 0 1"
  // belongs to ostp3201.dll and "stag 9 0" to stag3290.dll. A change to a number here therefore
  // has to be made in the file names of the tables too.
  ASSERT_EQ(S_OK, configuration.Apply("plugin ostp 0 1\nplugin osta 0 1\nplugin ostc 0 1\nplugin stag 9 0\n"
                                  "plugin dnsf 9 0\nplugin ostx 0 1\nplugin equi 9 0\nplugin kest 9 0\n",
                                      testsupport::StageFolder(), error))
      << error;
  Host host;
  // Success here does not show that every plug-in loaded, because a host also starts when one of
  // them fails. That is why the loop below checks for each DLL by name.
  ASSERT_EQ(S_OK, host.Start(configuration));
  // The pointers are borrowed from the host's plug-in registry, which keeps ownership, so the map
  // may be used only while the host is running. Keying by file name makes the order in which the
  // host holds its libraries irrelevant to this test.
  std::map<std::string, const PluginLibrary*> loaded;
  for (const auto& library : host.Plugins().Libraries()) loaded[library->FileName()] = library.get();
  for (const DllTable& table : kTables) {
    // The same expectations run for each DLL, so the file name is added to their failure messages;
    // without it a message from the count check would not say in its own words which entry was
    // meant.
    SCOPED_TRACE(table.file);
    // This also protects the lookup further down: indexing the map with a name it lacks would
    // insert a null pointer, which would then be dereferenced. A failure ends the whole test, so
    // the tables after this one are not compared in that run.
    ASSERT_EQ(loaded.count(table.file), 1u);
    // A table not built in full yet keeps the order of the rows it has.
    std::vector<std::string> expected;
    // Name and id are joined by one space, just as the row read from the DLL is below, and the two
    // forms have to stay alike. The row for the push button becomes "pushbutton
    // {732E9BF1-B736-11D3-8802-00902790299C}".
    for (const Row& row : table.rows) expected.push_back(std::string(row.name) + " " + row.classId);
    // Marks the first written row that may still be matched. It points into the vector, so nothing
    // may be added to or removed from that vector from here on.
    auto next = expected.begin();
    // These are the rows the host read, in the order it holds them, and that order is compared as
    // well as the content.
    for (const PluginLibrary::Component& component : loaded[table.file]->Components()) {
      const std::string row = component.name + " " + IdText(component.classId);
      // Starting at the mark and not at the beginning is what checks the order. It also deals with
      // the repeated WindowActor row: the first one read takes the first written copy, the mark
      // moves past it, and the second one read finds the later copy.
      const auto found = std::find(next, expected.end(), row);
      // An expectation and not an assertion, so one wrong row does not hide the others in the same
      // DLL. The message names the row as read, which shows the id the DLL really carries.
      EXPECT_NE(found, expected.end()) << row << " is not in the table, or out of its order";
      // After a miss the mark stays where it is, so the following rows are still compared with the
      // same remainder. With A, B, C written and B, A, C read, B moves the mark to C, A is
      // reported, and C is found as usual.
      if (found != expected.end()) next = found + 1;
    }
  }
}
