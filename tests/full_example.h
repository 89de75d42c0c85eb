#pragma once

#include <string>

// The report of the worked example: f = 0.15, h = 0.75 in session 1,
// f = 0.3, h = 0.9 in session 2, N = 100; each line ends in "\n".
inline constexpr char kFullReport[] =
    "N = 100\n \nSession 1...\nf = 0.15\nh = 0.75\nLambda = 1.0364\nSE(Lambda) = 0.15315\n"
    "d' = 1.7109\nSE(d') = 0.20499\nLogB = 0.30963\nSE(LogB) = 0.18341\n \nSession 2...\n"
    "f = 0.3\nh = 0.9\nLambda = 0.5244\nSE(Lambda) = 0.1318\nd' = 1.806\nSE(d') = 0.21585\n"
    "LogB = -0.68369\nSE(LogB) = 0.22971\n \nH0: Lambda1 = Lambda2\n"
    "z = 2.5342    p = 0.0056356\n \nH0: d1 = d2\nz = -0.31923    p = 0.37478\n \n"
    "H0: LogB1 = LogB2\nz = 3.3791    p = 0.00036355\n";

// The same lines as an exported file holds them.
inline std::string WithCrLf(std::string text)
{
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, "\r");
    return text;
}
