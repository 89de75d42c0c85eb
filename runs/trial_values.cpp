#include "runs/trial_values.h"

#include <algorithm>

#include "table/text.h"

namespace sdt::runs {

std::string WordKey(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string key(text);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

Vocabulary StimulusWords()
{
    return {{"1", "yes", "true", "signal", "present", "target", "old"},
            {"0", "no", "false", "noise", "absent", "lure", "new"}};
}

Vocabulary ResponseWords()
{
    return {{"1", "yes", "y", "true", "old", "present"}, {"0", "no", "n", "false", "new", "absent"}};
}

Vocabulary AccuracyWords() { return {{"1", "yes", "y", "true", "correct"}, {"0", "no", "n", "false", "incorrect"}}; }

std::vector<std::string> WordList(std::string_view text)
{
    std::vector<std::string> words = table::CommaList(text);
    for (std::string& word : words) word = WordKey(word);
    return words;
}

std::optional<VocabularyFault> FindVocabularyFault(const Vocabulary& words)
{
    for (const bool yes : {true, false}) {
        const std::vector<std::string>& list = yes ? words.yes : words.no;
        if (std::find(list.begin(), list.end(), std::string()) != list.end()) {
            return VocabularyFault{VocabularyFault::Kind::EmptyValue, yes, {}};
        }
    }
    for (const std::string& word : words.yes) {
        if (std::find(words.no.begin(), words.no.end(), word) != words.no.end()) {
            return VocabularyFault{VocabularyFault::Kind::InBoth, true, word};
        }
    }
    return std::nullopt;
}

std::optional<bool> ValueReader::Read(std::string_view text)
{
    for (const auto& [seen, meaning] : seen_) {
        if (seen == text) return meaning;
    }
    const std::string key = WordKey(text);
    std::optional<bool> meaning;
    if (std::find(words_.yes.begin(), words_.yes.end(), key) != words_.yes.end())
        meaning = true;
    else if (std::find(words_.no.begin(), words_.no.end(), key) != words_.no.end())
        meaning = false;
    // Only the texts that mean something are kept: a column's few.
    if (meaning && seen_.size() < 64) seen_.emplace_back(std::string(text), meaning);
    return meaning;
}

}  // namespace sdt::runs
