/*
 * Checks switching start at logon on and off against the real per-user Run key in the registry,
 * comparing what read_autostart() reports with what the value holds. Each test begins with the
 * value deleted, changes it through set_autostart() or writes it directly, then looks at the raw
 * type and bytes through stored(). All the tests share one registry value, so they must not run at
 * the same time.
 */
#include "win/autostart.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace quorrel::win {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Saves the current user's "Quorrel" Run value, whatever its type, and puts it back afterwards.
class RunValueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", RRF_RT_ANY, &saved_type_, nullptr,
                     &size) == ERROR_SUCCESS) {
      saved_.resize(size);
      RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", RRF_RT_ANY, &saved_type_, saved_.data(),
                   &size);
      // Tells a value without data from no value at all, as saved_ is empty in both cases.
      had_value_ = true;
    }
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel");
  }
  void TearDown() override {
    // Deleting first also clears what a test wrote when there is nothing to put back.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel");
    if (had_value_) {
      RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", saved_type_, saved_.data(),
                      static_cast<DWORD>(saved_.size()));
    }
  }

  struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
  };
  static std::optional<Value> stored() {
    Value value;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", RRF_RT_ANY | RRF_NOEXPAND,
                     &value.type, nullptr, &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    value.bytes.resize(size);
    RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                 value.bytes.data(), &size);
    // The size reported by the first call may exceed what the second one writes, so the vector is
    // cut to the real count.
    value.bytes.resize(size);
    return value;
  }

 private:
  bool had_value_ = false;
  DWORD saved_type_ = REG_NONE;
  std::vector<BYTE> saved_;
};

TEST_F(RunValueFixture, EnablingWritesTheQuotedExecutableWithTheTraySwitch) {
  EXPECT_FALSE(read_autostart());
  set_autostart(true);
  EXPECT_TRUE(read_autostart());
  const auto value = stored();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, DWORD{REG_SZ});
  const std::wstring expected = L"\"" + *executable_path() + L"\" --tray";
  // For C:\q.exe the command has 17 characters, so with the terminator 18 * 2 = 36 bytes.
  ASSERT_EQ(value->bytes.size(), (expected.size() + 1) * sizeof(wchar_t));  // zero included
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(value->bytes.data())), expected);
}

TEST_F(RunValueFixture, DisablingRemovesTheValueAndToleratesItsAbsence) {
  set_autostart(true);
  set_autostart(false);
  EXPECT_FALSE(read_autostart());
  EXPECT_FALSE(stored());
  set_autostart(false);
  EXPECT_FALSE(stored());
}

TEST_F(RunValueFixture, ValueOfAnotherTypeCountsAsOff) {
  const DWORD one = 1;
  RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", REG_DWORD, &one, sizeof one);
  EXPECT_FALSE(read_autostart());
  // Reading the state must leave the foreign value in place.
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->type, DWORD{REG_DWORD});
}

}  // namespace
}  // namespace quorrel::win
