#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdt::runs {

// The texts that mean yes (a signal, a yes response, a correct one) and no,
// as WordKey writes them.
struct Vocabulary {
    std::vector<std::string> yes;
    std::vector<std::string> no;
};

// A value as vocabularies match it: without surrounding blanks, ASCII
// letters in lower case.
std::string WordKey(std::string_view text);

// 1/0, yes/no, true/false, signal/noise, present/absent, target/lure, old/new.
Vocabulary StimulusWords();
// 1/0, yes/no, y/n, true/false, old/new, present/absent.
Vocabulary ResponseWords();
// 1/0, yes/no, y/n, true/false, correct/incorrect.
Vocabulary AccuracyWords();

// "V[,V...]" as a list of values.
std::vector<std::string> WordList(std::string_view text);

// What makes a pair of value lists unusable: an empty value (a comma too
// many would make an empty cell count), or a value in both lists.
struct VocabularyFault {
    enum class Kind { EmptyValue, InBoth } kind;
    bool inYes = true;  // for an empty value: the list that has it
    std::string value;  // for a value in both
};
std::optional<VocabularyFault> FindVocabularyFault(const Vocabulary& words);

// Reads a column's values through a vocabulary. The few texts a column
// holds are looked up once each.
class ValueReader {
public:
    explicit ValueReader(Vocabulary words) : words_(std::move(words)) {}
    // True for yes, false for no, nothing for any other text.
    std::optional<bool> Read(std::string_view text);
    const Vocabulary& words() const { return words_; }

private:
    Vocabulary words_;
    std::vector<std::pair<std::string, std::optional<bool>>> seen_;
};

}  // namespace sdt::runs
