// The resources of the shipped huebrook.exe, read as the system reads them.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "MixerProcess.h"

namespace {

#pragma pack(push, 2)
// Packed to 2 bytes, an entry takes 14 bytes, as it is stored in the resource. Default alignment
// would pad it to 16 and move the first entry from offset 6 to 8, so the fields would be read from
// the wrong bytes.
struct TIconDirEntry {
  BYTE Width;
  BYTE Height;
  BYTE ColorCount;
  BYTE Reserved;
  WORD Planes;
  WORD BitCount;
  DWORD BytesInRes;
  WORD Id;
};
struct TIconDir {
  WORD Reserved;
  WORD Type;
  WORD Count;
  TIconDirEntry Entries[1];
};
#pragma pack(pop)

// Maps the program as data for one test, so its resources can be read without running its code.
// The module stays loaded until TearDown.
class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(e2e::ProgramPath(HUEBROOK_EXE).c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A failure here skips the test body but TearDown still runs, hence its null check.
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }

  // Copies a resource with its exact size, zero bytes included. One that is not found gives an
  // empty string, so callers check the size or content before casting.
  std::string Bytes(const wchar_t* name, const wchar_t* type) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    const void* data = LockResource(LoadResource(module_, found));
    return std::string(static_cast<const char*>(data), SizeofResource(module_, found));
  }

  HMODULE module_ = nullptr;
};

TEST_F(Resources, WindowDescriptionIsTheSourceFileByteForByte) {
  // Binary mode keeps the line ends as they are on disk; text mode would turn CR LF into LF and
  // the comparison would fail.
  std::ifstream file(HUEBROOK_FORM_FILE_WINDOWS, std::ios::binary);
  ASSERT_TRUE(file) << HUEBROOK_FORM_FILE_WINDOWS;
  const std::string source{std::istreambuf_iterator<char>(file), {}};
  // An empty file would equal the empty string that Bytes gives for an absent resource, and the
  // test would pass on nothing.
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(Bytes(L"TFORM1", RT_RCDATA), source);
}

TEST_F(Resources, MainIconIs32By32In256ColoursWithTransparency) {
  const std::string group = Bytes(L"MAINICON", RT_GROUP_ICON);
  ASSERT_GE(group.size(), sizeof(TIconDir));
  const auto* dir = reinterpret_cast<const TIconDir*>(group.data());
  ASSERT_EQ(dir->Count, 1);
  const TIconDirEntry& entry = dir->Entries[0];
  EXPECT_EQ(entry.Width, 32);
  EXPECT_EQ(entry.Height, 32);
  EXPECT_EQ(entry.BitCount, 8);

  // The group holds only the directory; the picture is a resource of its own, found by the entry's
  // Id.
  const std::string image = Bytes(MAKEINTRESOURCEW(entry.Id), RT_ICON);
  // Header 40, palette 1024, colour rows 1024 and mask 128: at least 2216 bytes, so the reads
  // below stay inside for a palette of up to 256 colours.
  ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER) + 256 * 4 + 32 * 32 + 32 * 4);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
  EXPECT_EQ(header->biWidth, 32);
  EXPECT_EQ(header->biHeight, 64);  // colour and mask
  EXPECT_EQ(header->biBitCount, 8);
  // The palette holds the picture's colours, and the mask marks the ground
  // transparent: the corners, but not the middle of the front square.
  const auto* palette = reinterpret_cast<const RGBQUAD*>(image.data() + header->biSize);
  // Zero in biClrUsed means the full palette of the bit depth, 256 at 8 bits.
  const int colours = header->biClrUsed != 0 ? static_cast<int>(header->biClrUsed) : 256;
  auto hasColour = [&](BYTE r, BYTE g, BYTE b) {
    for (int i = 0; i < colours; ++i) {
      if (palette[i].rgbRed == r && palette[i].rgbGreen == g && palette[i].rgbBlue == b)
        return true;
    }
    return false;
  };
  EXPECT_TRUE(hasColour(255, 0, 0));
  EXPECT_TRUE(hasColour(0, 255, 0));
  EXPECT_TRUE(hasColour(0, 0, 255));
  EXPECT_TRUE(hasColour(0, 0, 0));
  // The mask follows the palette, 4 bytes a colour, and 32 rows of 32 one-byte pixels, which need
  // no row padding.
  const auto* mask = reinterpret_cast<const BYTE*>(image.data() + header->biSize +
                                                   static_cast<std::size_t>(colours) * 4 + 32 * 32);
  // The leftmost pixel is the highest bit. For (8, 8) the row is 23 and the byte 23 * 4 + 1 = 93,
  // tested with 0x80; (31, 0) is the lowest bit of byte 127, the last one.
  auto transparent = [&](int x, int y) {  // rows bottom up, 4 bytes each
    return (mask[(31 - y) * 4 + x / 8] & (0x80 >> (x % 8))) != 0;
  };
  EXPECT_TRUE(transparent(0, 0));
  EXPECT_TRUE(transparent(31, 0));
  EXPECT_TRUE(transparent(0, 31));
  EXPECT_FALSE(transparent(8, 8));

  // The system must also accept the icon. Loaded without LR_SHARED, it belongs to the caller and
  // has to be destroyed.
  HICON icon = static_cast<HICON>(LoadImageW(module_, L"MAINICON", IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr);
  if (icon != nullptr) DestroyIcon(icon);
}

TEST_F(Resources, VersionRecordIs1000WithEveryDescriptiveStringEmpty) {
  const std::wstring path = e2e::ProgramPath(HUEBROOK_EXE);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The pointers that VerQueryValueW gives lead into block, which must outlive them.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each half packs two 16-bit numbers, the higher first: 0x00010000 is 1.0, and with a zero lower
  // half the version is 1.0.0.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, 4u);
  wchar_t prefix[64];
  // The strings lie under a key made of language and code page in hex: 0x0409 and 0x04E4 would
  // give 040904e4.
  swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  for (const wchar_t* name :
       {L"Comments", L"CompanyName", L"FileDescription", L"InternalName", L"LegalCopyright",
        L"LegalTrademarks", L"OriginalFilename", L"ProductName"}) {
    SCOPED_TRACE(std::string(name, name + wcslen(name)));
    wchar_t* value = nullptr;
    UINT chars = 0;
    const std::wstring query = std::wstring(prefix) + name;
    // A string left out of the record counts as empty; only one with text fails.
    if (VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &chars) &&
        value != nullptr) {
      EXPECT_EQ(std::wstring(value), L"");
    }
  }
  for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
    wchar_t* value = nullptr;
    UINT chars = 0;
    const std::wstring query = std::wstring(prefix) + name;
    // Unlike the descriptive strings, these two must be present.
    ASSERT_TRUE(
        VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &chars));
    EXPECT_EQ(std::wstring(value), L"1.0.0.0");
  }
}

TEST_F(Resources, ManifestDeclaresTheProgramAwareOfEachMonitorsDpi) {
  // Per-monitor v2 where the system has it, else per monitor (Windows 8.1
  // and the first Windows 10, which read "true/pm"), else the system's DPI
  // (older systems, which read "true").
  const std::string manifest = Bytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
  // The search is for exact text, so even a change of spacing or quotes in the manifest fails it.
  EXPECT_NE(
      manifest.find("<dpiAware "
                    "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</"
                    "dpiAware>"),
      std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
}

}  // namespace
