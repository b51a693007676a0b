#include "check/messages.h"

#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <system_error>

namespace zelva::check {
namespace {

constexpr const char* kDomain = "zelva";

// The catalogues lie at the same place relative to the program in the build
// folder and once installed (bin/../share/locale).
std::string CatalogueFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = program.parent_path() / ZELVA_LOCALEDIR_FROM_BINDIR;
    if (std::filesystem::is_directory(beside, error)) return beside.lexically_normal().string();
  }
  return ZELVA_INSTALL_LOCALEDIR;
}

// gettext picks the language and its catalogue the way every program on the
// system does (LANGUAGE lists, locale aliases).
class GettextLanguage final : public learner::Language {
 public:
  const char* Message(const char* english) const override { return dgettext(kDomain, english); }
  const char* Plural(const char* one, const char* many, std::uint64_t count) const override {
    return dngettext(kDomain, one, many, static_cast<unsigned long>(count));
  }
};

}  // namespace

void InitMessages() {
  std::setlocale(LC_ALL, "");
  // Numbers stay as the reading rules write them, whatever the locale.
  std::setlocale(LC_NUMERIC, "C");
  bindtextdomain(kDomain, CatalogueFolder().c_str());
  textdomain(kDomain);
}

const learner::Language& UserLanguage() {
  static const GettextLanguage language;
  return language;
}

const char* Tr(const char* message) {
  return UserLanguage().Message(message);
}

const char* TrPlural(const char* one, const char* many, std::uint64_t count) {
  return UserLanguage().Plural(one, many, count);
}

}  // namespace zelva::check
