<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>DepartmentRecords</name>
    <message>
        <source>Can not have blank %1 name. Choose a name before saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 name &quot;%2&quot; already exists. Choose a different name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Reading &lt;Default&gt;

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not have blank name. Firstname or Lastname required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &quot;%1 %2&quot; already exists. Choose a different name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DutyRecords</name>
    <message>
        <source>You can not nest a Split %1 in another Split %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Split %1 is made of %2 of its own %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Split %1 has at most %2 parts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &quot;%1&quot; already exists. Choose a different name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditFields</name>
    <message>
        <source>%1 is not a field of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 can hold at most %2 characters; &quot;%3&quot; has %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is either ticked (T) or not (F), not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a time of day. Type hours and minutes, such as 07:30.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hours must be a number from 0 to 24, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a colour number from 0 to 16777215 (red + 256 * green + 65536 * blue), not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a field this page edits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Memberships</name>
    <message>
        <source>That %1 is not one of this %2&apos;s %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That person is not one of this %1&apos;s %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That person is not a member of this %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>A question was asked while the database was locked for a change.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotaExport</name>
    <message>
        <source>Week %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To date must be after From date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error opening output file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting %1 weeks to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was exported: nobody is on the weeks chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was exported: nobody is on the week chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file name template gives no file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing output file: %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotaExporting</name>
    <message>
        <source>To date must be after From date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>No file was written for %n week(s) with nobody on the %1: %2.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %n file(s) to %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Export cancelled: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotaPrintJob</name>
    <message>
        <source>To date must be after From date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exception occured while printing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Week %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotaPrinting</name>
    <message>
        <source>Printing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid contains no rows to print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Week %2-%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Weeks %2-%3 to %4-%5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardDayRecords</name>
    <message>
        <source>Only up to 15 Standard Days can be defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not have blank Standard Day name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::AssignmentHistoryPage</name>
    <message>
        <source>History by Assignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History by Staff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::ColorButton</name>
    <message>
        <source>&amp;Other</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::CommandTable</name>
    <message>
        <source>%1   %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::DepartmentPage</name>
    <message>
        <source>Department Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::DutyPage</name>
    <message>
        <source>Duty Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbreviation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working Duty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duty Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not display in &apos;Duty Cover&apos; rota.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duties can be defined either as a Working Duty or 
Non-Working Duty (e.g. Day Off).

To create Split Duties, you can make one Duty a 
combination of several Duties on the Hours tab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Duty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split Duty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duty %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overtime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::ExportOutputGroup</name>
    <message>
        <source>Output Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iCalendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::FrameWindow</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rota View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year Planner View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Year Planner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no %1 defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to open Velstrom Configuration to add one?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 window for %2 is not part of this version of Velstrom yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::HelpWindow</name>
    <message>
        <source>Velstrom Help - %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::MemberLists</name>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::MemberOfPage</name>
    <message>
        <source>Member Of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Member Of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Member Of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::MembersPage</name>
    <message>
        <source>Members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Members</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::PickerDialog</name>
    <message>
        <source>%1 List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::PrintService</name>
    <message>
        <source>Export as PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printers defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exception occured while printing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::PropertyWindow</name>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Current Record?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Current Record Before Exiting? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;No %1 Defined&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Day not found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::RecordWriter</name>
    <message>
        <source>The record could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::RotaHeader</name>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duty Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duty Names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duty Cover</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::RotaOptionsDialog</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Weeks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weeks </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::RotaWindow</name>
    <message>
        <source>Standard Days (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::StaffPage</name>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employee No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not include this person in Rota.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::StandardDayPage</name>
    <message>
        <source>Standard Days are available in Year Planner and 
Rota using right-click pop-up menu.

Specify below the abbreviated text to appear in Rota.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Day Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not display on Year Planner Legend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Days</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::YearPlannerWindow</name>
    <message>
        <source>%1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Standard Days (Ctrl+S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select one day of the week to apply weekly notes information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select day(s) of the week to apply footnote information.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
