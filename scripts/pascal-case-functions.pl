#!/usr/bin/perl
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints file:line: name for every function declared or defined with a name
# in PascalCase (a capital, then a small letter). Functions are camelCase as
# in Qt; PascalCase is for types, and a type's constructors are told apart by
# their name being a class or struct of the same file.
use strict;
use warnings;

my %keyword = map { $_ => 1 } qw(return new throw emit else case delete co_return
  co_yield sizeof typeid using typedef goto);
my $status = 0;
for my $file (@ARGV) {
    open(my $fh, '<', $file) or die "$file: $!";
    my @lines = <$fh>;
    close $fh;
    my %types;
    for (@lines) {
        $types{$1} = 1 while /\b(?:class|struct|enum class|enum|union)\s+([A-Za-z_]\w*)/g;
        $types{$1} = 1 while /\busing\s+([A-Za-z_]\w*)\s*=/g;
    }
    my $n = 0;
    for my $line (@lines) {
        $n++;
        next if $line =~ m{^\s*(//|\*|/\*|#)};
        (my $code = $line) =~ s{//.*}{};
        $code =~ s{"(?:[^"\\]|\\.)*"}{""}g;
        while ($code =~ /([\w>&*])\s+[&*]*((?:\w+::)*)([A-Z][a-z]\w*)\s*\(/g) {
            my ($before, $qualifier, $name) = ($1, $2, $3);
            my ($word) = substr($code, 0, $-[2]) =~ /(\w+)\s*[&*]*\s*$/;
            next if defined $word && $keyword{$word};
            next if $types{$name};
            next if $qualifier =~ /\b\Q$name\E::$/;
            print "$file:$n: $name\n";
            $status = 1;
        }
    }
}
exit $status;
