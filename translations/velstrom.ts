<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>AllocationRule</name>
    <message>
        <source>&quot;%1&quot; offers &quot;%2&quot; only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; takes no additional rule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rule&apos;s match is one of the %1 entries of its list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A whole week&apos;s match compares the %1 held: &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A day&apos;s match compares its display text or its %1, not the %2 held.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Members Take Even Turns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Members Always Do This Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Staff Follow Repeating Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try Other Members then Notify Problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Auto Allocating, Notify Problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Allocate If Previous Match Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try Other Members then Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Week %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Week %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allocated %1 Equals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Text Equals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Text Contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allocate This Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DO NOT Allocate This Shift</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssignmentRecords</name>
    <message>
        <source>The %1 of day %2 is not one of this %3&apos;s %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: This %1 currently has no members.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicate all working days and fill in start and finish time for first working day.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CellEdits</name>
    <message>
        <source>&quot;%1&quot; is not a number of hours. Type the hours with a point before any fraction, such as 7.5.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationTree</name>
    <message>
        <source>Standard Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;No %1 Defined&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Options</source>
        <translation type="unfinished"></translation>
    </message>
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
        <source>Time or Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseUpgrade</name>
    <message>
        <source>Velstrom has detected that you have an older database format already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in use. This version of Velstrom uses a newer database format. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can either:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Upgrade your existing database to the new format and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep all data you have entered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Replace your existing database with a new database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NOTE: Any data you have already entered into the database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will NOT be available, you will have a NEW database ready to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to upgrade your existing database?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click YES to upgrade your existing database and keep your data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click NO to start a new database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Upgrade has detected that your database is not located</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in the default directory: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please move your database (copy the files) to the default directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>before completing upgrade.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy files from: %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will also need to modify the entry in VELSTROM.INI file to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DatabaseLocation=.\DATA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the data back to the default directory is only a temporary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>measure to complete the upgrade, afterward you can put</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>everything back to its original settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade completed sucessfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your original untouched database is in folder &quot;%1&quot; for backup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The main improvement with this upgrade is the introduction of daily &quot;Duties&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assignment days are now constructed from individual Duties.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This upgrade has processed your existing Assignments and created new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duties based on each days working hours. Please view the Department</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>configuration to confirm whether the names Velstrom has chosen for the</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new Duties are appropriate. You can change the names to suit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The immediate benefit of adding Duties is the increased variety of Rota Views</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and Formats that can be displayed. See Help files for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Velstrom DATABASE is reporting version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>However, this version of the Velstrom PROGRAM is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Newer versions of the database may contain features that are incompatible with older versions of the Velstrom program. Please upgrade your program to the latest version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will perform a database upgrade using the data contained in SAMPLEDATA as a template. Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A database on a server cannot be upgraded or rebuilt in place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy it into a database folder with velstrom-cli copy-database, upgrade the copy there, and copy it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Velstrom database in %1 could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting Upgrade...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Old Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfering Data To New Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrading Data Files To Version 2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Backing Up Old Database...Upgrade Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Creating New Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade Failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your database was left as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade Complete. No Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade Stopped After Emptying Tables.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <message>
        <source>%1 must be a number of 0 or more, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a whole number, not &quot;%2&quot;.</source>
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
    <name>OptionCategories</name>
    <message>
        <source>%1 Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print %1 Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export %1 Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminology Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No options found for this category.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlannerPrintJob</name>
    <message>
        <source>%1 %2 %3 %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlannerPrinting</name>
    <message>
        <source>Printing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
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
    <name>QMessageBox</name>
    <message>
        <source>Don&apos;t ask again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordCopies</name>
    <message>
        <source>The record could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record to copy was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 to copy to was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The person to move was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 to move to was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is in that %3 already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &quot;%1 %2&quot; already exists. Choose a different name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportDate</name>
    <message>
        <source>Invalid Date</source>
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
    <message>
        <source>%1 %2</source>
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
    <name>StorageFormat</name>
    <message>
        <source>Velstrom has detected that you have an older database format already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in use. This version of Velstrom uses a newer database format. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to upgrade your existing database?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click YES to upgrade your existing database and continue using Velstrom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click NO to exit Velstrom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This database was written by a newer release of Velstrom (table layout %1; this program knows layouts up to %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is opened read-only and will not be changed: nothing you enter can be saved. Please upgrade your program to the latest version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting Upgrade...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrading Tables...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade Complete. No Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade Failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database was left as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The steps before the failed one are complete: the database is at table layout %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy made before the last step is kept as %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::ActionBox</name>
    <message>
        <source>Printing...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::AllocationPage</name>
    <message>
        <source>Allocate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un-allocate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allocated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Allocated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/%2 Allocation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2, %3</source>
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
    <name>Velstrom::AssignmentPage</name>
    <message>
        <source>Shift Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbreviation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this shift as default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Auto Allocate for this shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not display Shift name on Rota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DEFAULT shift is used only to fill in any blank 
days that may be left in the rota. It should not have 
any members and can not be Auto Allocated. See 
Help for more details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use same settings for all working days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift Auto Allocate Priority (0 - 999)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift Auto Allocation Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If Unable To Allocate Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Shift Allocation Rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Criteria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Allocate Method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::AvailabilityPage</name>
    <message>
        <source>Selected Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable People</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Availability</source>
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
    <message>
        <source>Cut Cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Cells</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::ConfigurationWindow</name>
    <message>
        <source>Velstrom File (*.VLS);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velstrom Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Department</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View/Edit Department</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goto Rota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goto Year Planner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Department</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Entire Rota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Entire Year Planner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-Apply &lt;Default&gt; Duties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-Apply &lt;Default&gt; Shifts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-Apply &lt;Default&gt; Standard Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-Apply &lt;Default&gt; Year Planner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View/Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Collapse Tree View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Expand Tree View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View/Edit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open %1 database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create &lt;Default&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move %1 to %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy %1 to %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing...</source>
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
    <name>Velstrom::EditDisplayTextDialog</name>
    <message>
        <source>Edit Display Text</source>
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
    <name>Velstrom::FootnoteDialog</name>
    <message>
        <source>&amp;Delete</source>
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
    <message>
        <source>Tool Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring Desktop...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint: &quot;velstrom-cli demo&quot; adds the sample ward &quot;Ward 7&quot; with its staff and shifts;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;velstrom-cli department create NAME&quot; makes a new %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thank you for using Velstrom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As this is the first time you have run Velstrom we recommend </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>you read the Getting Started guide.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide will only take 10 minutes and will introduce you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to the main features and concepts in Velstrom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to read the guide now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can read the Getting Started guide at any time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>by clicking the Help Menu, Getting Started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint: All configuration and setting up of Velstrom is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>done through the File, Configure... menu option.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::HelpWindow</name>
    <message>
        <source>Velstrom Help - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velstrom Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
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
    <name>Velstrom::NationalHolidaysPage</name>
    <message>
        <source>&amp;Add Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select National Holiday (or any other Standard Day) that should be cascaded to everyone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>National Holidays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Standard Day to cascade to everyone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no colour, so it cannot be cascaded. Give it a colour on its Standard Days page first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::OptionsPage</name>
    <message>
        <source>*Note: Some option changes will not take full effect until the application is restarted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The options could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options were changed elsewhere while this page was open. Your values were saved in place of these:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; (you saved &quot;%3&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::PickerDialog</name>
    <message>
        <source>%1 List</source>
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
        <source>&amp;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Days List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Day</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::PlannerDaysPage</name>
    <message>
        <source>Count First Half</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count Second Half</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protected </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cascade to all staff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Available&apos; Days are flagged available on Rota. &apos;Protected&apos; Days must be unprotected to overwrite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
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
        <source>Set Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day could not be saved.</source>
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
    <message>
        <source>No Printers Defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printer Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::ProgressDialog</name>
    <message>
        <source>&amp;Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close automatically when finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less &amp;Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problem. Choose Continue or Cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Continue...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished Processing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Detail...</source>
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
    <message>
        <source>%1 Record not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2    Availability Summary Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Standard Day Summary Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - National Holidays</source>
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
    <name>Velstrom::ReportDateEdit</name>
    <message>
        <source>Calendar</source>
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
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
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
    <name>Velstrom::RotaRowPage</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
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
        <source>Display Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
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
        <source>Standard Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working Days</source>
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
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working Hours</source>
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
    <message>
        <source>No staff have been added to this weeks rota.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Staff...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year Planner...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Auto allocation cancelled: the %n allocation(s) made before it stay on the %1.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Un-allocating takes %1 off %2 for the whole week.
Un-allocate it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Week takes every allocation of %1 off this week.
Clear the week?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The paste replaces what is allocated to %1 on %2.
Paste over it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not read as a time range such as 07:15 - 15:45; it is kept as typed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::SplashWindow</name>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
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
    <name>Velstrom::StandardDayChooser</name>
    <message>
        <source>Standard Days</source>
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
    <name>Velstrom::StandardDaySummaryPage</name>
    <message>
        <source>&amp;Run Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Start Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report End Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Days:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Standard Day to report on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::SummaryReports</name>
    <message>
        <source>Total Days:%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::UndoHistory</name>
    <message>
        <source>&amp;Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::WeekCheckDialog</name>
    <message>
        <source>Check Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Week %1, %2: nothing breaks a working-time limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Week %1, %2: %n finding(s). Click one to go to its cell.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Velstrom::WeeklyNotesEdit</name>
    <message>
        <source>&amp;Undo	Ctrl+U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete	Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select All	Ctrl+A</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::WeeklyNotesPanel</name>
    <message>
        <source>Weekly Notes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velstrom::WindowListWindow</name>
    <message>
        <source>Window List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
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
    <message>
        <source>Year Planner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rota</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
