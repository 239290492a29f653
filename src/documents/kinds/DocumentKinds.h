#pragma once

// The document kinds as the automation class publishes them. A kind is a
// 16-bit signed number; gcNoDoc means no document (and, where an operation
// says so, "the current kind of the main window").
inline constexpr int gcNoDoc = -1;
inline constexpr int gcDeclEx = 0;
inline constexpr int gcDeclIm = 1;
inline constexpr int gcDeclTr = 2;
inline constexpr int gcDeclPr = 3;
inline constexpr int gcTirEx = 5;
inline constexpr int gcTirIm = 6;
inline constexpr int gcTirTr = 7;
inline constexpr int gcTirPr = 8;
inline constexpr int gcPril6 = 9;
inline constexpr int gcTir6 = 10;
inline constexpr int gcPril8 = 11;
inline constexpr int gcPMtt6 = 14;
inline constexpr int gcDeclTrKD = 15;
inline constexpr int gcDeclAllTD = 100;

// Families of kinds.
inline constexpr bool IsTransitDeclarationKind(int kind) { return kind >= gcDeclEx && kind <= gcDeclPr; }
inline constexpr bool IsTirCarnetKind(int kind) { return kind >= gcTirEx && kind <= gcTirPr; }
inline constexpr bool IsDestinationPagesKind(int kind) { return kind == gcPril6 || kind == gcPMtt6; }
