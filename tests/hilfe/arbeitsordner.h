#pragma once
// Work files are opened by bare name in the current directory: each test runs
// in a fresh temporary folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace voru::test {

class Arbeitsordner {
public:
    Arbeitsordner();
    ~Arbeitsordner();
    const std::filesystem::path& Pfad() const { return pfad_; }

private:
    std::filesystem::path pfad_;
    std::filesystem::path vorher_;
};

class ArbeitsordnerTest : public ::testing::Test {
protected:
    Arbeitsordner ordner_;
};

// Whole file as bytes, and writing bytes as a file.
std::string DateiInhalt(const std::filesystem::path& datei);
void DateiSchreiben(const std::filesystem::path& datei, const std::string& bytes);

}  // namespace voru::test

// Fixtures must be named unqualified in TEST_F.
using ArbeitsordnerTest = voru::test::ArbeitsordnerTest;
