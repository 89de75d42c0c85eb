#pragma once

#include <cctype>
#include <set>
#include <string>
#include <vector>

// What a Japanese text may keep in Latin letters, and the English words it
// should not.
namespace sdt::study_window {

// Symbols and units a Japanese text keeps in Latin letters.
inline const std::set<std::string> kSymbols = {"ANOVA", "AUC", "ROC",  "zROC", "AIC", "BIC", "SD",       "SE",
                                               "CSV",   "NA",  "JSON", "json", "UTF", "dpi", "sdtstudy", "sdtreport"};

// Each run of three or more ASCII letters that is neither a symbol nor one of `values`.
inline std::vector<std::string> EnglishWords(const std::string& text, const std::set<std::string>& values)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
        if (end == i) {
            ++i;
            continue;
        }
        const std::string word = text.substr(i, end - i);
        if (word.size() >= 3 && !kSymbols.count(word) && !values.count(word)) words.push_back(word);
        i = end;
    }
    return words;
}

}  // namespace sdt::study_window
