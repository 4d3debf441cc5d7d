#include "redact.h"

#include <cctype>
#include <map>
#include <string>

#include "text.h"

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr char kRedacted[] = "(redacted)";
constexpr size_t kMacLength = 17;

// Names of addresses so far.
using mac_names = std::map<std::string, std::string>;

// Whether a name has one of the words, "hnc_get_updatefw_password" for one.
bool is_secret(const std::string& name) {
  const std::string words = "_" + name + "_";
  for (const char* word : {"_password_", "_passphrase_", "_key_", "_pin_", "_uuid_", "_payload_"}) {
    if (words.find(word) != std::string::npos) return true;
  }
  return false;
}

bool is_mac(const std::string& text, size_t at) {
  if (text.size() - at < kMacLength) return false;
  const char joint = text[at + 2];
  if (joint != ':' && joint != '-') return false;
  for (size_t i = 0; i < kMacLength; i++) {
    const char c = text[at + i];
    if (i % 3 == 2 ? c != joint : isxdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

std::string name_of(const std::string& mac, mac_names& names) {
  std::string key = text_lower(mac);
  for (char& c : key)
    c = c == '-' ? ':' : c;
  if (key == "00:00:00:00:00:00" || key == "ff:ff:ff:ff:ff:ff") return key;
  const auto [found, added] = names.try_emplace(key);
  const size_t number = names.size();
  if (added)
    found->second = text_format("02:00:00:%02zx:%02zx:%02zx", number >> 16 & 0xff,
                                number >> 8 & 0xff, number & 0xff);
  return found->second;
}

std::string without_macs(const std::string& text, mac_names& names) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const bool mac = is_mac(text, at);
    out += mac ? name_of(text.substr(at, kMacLength), names) : text.substr(at, 1);
    at += mac ? kMacLength : 1;
  }
  return out;
}

// "http://user:word@host/" without what stands before the "@".
std::string without_credentials(const std::string& text) {
  const size_t start = text.find("://");
  if (start == std::string::npos) return text;
  const size_t host = start + 3;
  const size_t at = text.rfind('@', text.find('/', host));
  if (at == std::string::npos || at < host) return text;
  return text.substr(0, host) + kRedacted + text.substr(at);
}

void redact_under(ordered_json& value, bool secret, mac_names& names) {
  if (value.is_object()) {
    // The marks of a record are those of the procedure above it.
    for (auto& [name, member] : value.items())
      redact_under(member, is_secret(name) || (secret && name == "value"), names);
  } else if (value.is_array()) {
    for (ordered_json& member : value)
      redact_under(member, false, names);
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (secret && !text.empty())
      value = kRedacted;
    else
      value = without_macs(without_credentials(text), names);
  }
}

}  // namespace

void redact(ordered_json& value) {
  mac_names names;
  redact_under(value, false, names);
}
