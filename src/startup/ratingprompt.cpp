#include "startup/ratingprompt.h"

#include <cstdio>

#include "platform/services/files.h"
#include "platform/services/native.h"

namespace quindle::startup {

namespace {

// The document's content; none when it is missing, and none with `failed` set when it is there
// but cannot be read, which is said on stderr, or when there is no folder the game may keep it
// in, which the data folder has said.
std::optional<std::string> readDocumentFile(const platform::DataFolder& data, std::string_view name,
                                            bool& failed) {
  platform::ReadResult read = data.readDocument(name, kRatingReadLimit);
  failed = false;
  if (read.ok()) return std::move(read.content);
  // A first launch finds no file: that is no fault worth a line.
  if (read.status != platform::FileStatus::missing) {
    if (read.status != platform::FileStatus::unavailable) {
      std::fprintf(stderr, "rating: %s\n", read.error.c_str());
    }
    failed = true;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readDocumentFile(const platform::DataFolder& data,
                                            std::string_view name) {
  bool failed = false;
  return readDocumentFile(data, name, failed);
}

bool writeDocumentFile(const platform::DataFolder& data, std::string_view name,
                       std::string_view text) {
  const platform::WriteResult written = data.writeDocument(name, text);
  if (!written.ok()) std::fprintf(stderr, "rating: %s\n", written.error.c_str());
  return written.ok();
}

RatingPrompt checkRatingPrompt(platform::Runtime& runtime, shell::StoreFlavour flavour, bool isIOS,
                               std::optional<std::string_view> platformVersion,
                               shell::Language language) {
  const auto& data = runtime.service<platform::DataFolder>();
  bool unreadable = false;
  const std::optional<std::string> content = readDocumentFile(data, kRatingFileName, unreadable);
  // A file that is there but cannot be read is left as it is and brings no prompt: writing over
  // it would lose whatever count it holds.
  if (unreadable) return RatingPrompt::kNone;
  const RatingLaunch step = ratingStepAtLaunch(content, flavour, isIOS, platformVersion);
  // Where one write fails the next fails alike: stop at the first, so the reason is said once.
  bool written = true;
  for (std::string_view text : step.writes) {
    if (!writeDocumentFile(data, kRatingFileName, text)) {
      written = false;
      break;
    }
  }
  switch (step.prompt) {
    case RatingPrompt::kNone:
      return RatingPrompt::kNone;
    case RatingPrompt::kSystemPrompt:
      if (!written) return RatingPrompt::kNone;
      platform::native(runtime).showRatingPrompt();
      return RatingPrompt::kSystemPrompt;
    case RatingPrompt::kAlert: {
      // The same content again: proof that the answer will land in the file.
      if (!content || !writeDocumentFile(data, kRatingFileName, *content)) {
        return RatingPrompt::kNone;
      }
      const RatingAlertTexts texts = ratingAlertTexts(language);
      platform::native(runtime).showAlert(
          std::string(texts.title), std::string(texts.message),
          {std::string(texts.buttons[0]), std::string(texts.buttons[1]),
           std::string(texts.buttons[2])},
          [&runtime, flavour](const platform::AlertOutcome& outcome) {
            onRatingAlert(runtime, flavour, outcome);
          });
      return RatingPrompt::kAlert;
    }
  }
  return RatingPrompt::kNone;
}

void onRatingAlert(platform::Runtime& runtime, shell::StoreFlavour flavour,
                   const platform::AlertOutcome& outcome) {
  const std::optional<int> clicked = outcome.action == platform::AlertOutcome::Action::clicked
                                         ? std::optional(outcome.button)
                                         : std::nullopt;
  const RatingAnswer answer = ratingAnswer(clicked, flavour);
  if (answer.write) {
    writeDocumentFile(runtime.service<platform::DataFolder>(), kRatingFileName, *answer.write);
  }
  if (answer.link) platform::native(runtime).openUrl(*answer.link);
}

}  // namespace quindle::startup
